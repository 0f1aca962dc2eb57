/*
 * Keeps each pose relative to the parent and works out world values by recursing up the chain, so
 * moving a parent needs no update below it. World setters go the other way and convert to local
 * values through the parent. Transforms without a parent sit in the world's root list, and
 * relinking keeps the lists in step with parent_.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

// A zero scale gives 0 on that axis instead of infinity or NaN: (4, 6, 5) by (2, 3, 0) is (2, 2,
// 0).
static Vector3 SafeDivide(Vector3 v, Vector3 s) {
    if (s == Vector3::one()) return v;  // the usual scale: nothing to divide
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}

// Scales, rotates, then moves: with scale 2 and position (1, 0, 0), unrotated and without a
// parent, (3, 0, 0) becomes (7, 0, 0).
Vector3 Transform::TransformPoint(Vector3 p) const {
    const Vector3 scaled = localScale_ == Vector3::one() ? p : Vector3::Scale(localScale_, p);
    Vector3 local = localPosition_ + localRotation_ * scaled;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 q = parent_ ? parent_->InverseTransformPoint(p) : p;
    return SafeDivide(Quaternion::Inverse(localRotation_) * (q - localPosition_), localScale_);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    return localRotation_ == Quaternion::identity() ? parent_->rotation() : parent_->rotation() * localRotation_;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

void Transform::SetRotation(Quaternion q) {
    localRotation_ = parent_ ? Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * q) : q;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    Vector3 d = worldPoint - position();
    // Closer than about 1e-6 there is no usable direction, so the rotation stays.
    if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(const char* name) const {
    for (Transform* c : children_)
        if (c->owner_->name == name) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_->world().roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : owner_->world().rootsMutable();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal: moving A in A, B, C to 5 gives 2, the end of B, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) throw std::logic_error("Transform::SetParent: would make a cycle");
    // Taken before relinking, as all three are computed from the old parent chain.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();

    World& world = owner_->world();
    auto& oldList = parent_ ? parent_->children_ : world.rootsMutable();
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    parent_ = parent;
    auto& newList = parent_ ? parent_->children_ : world.rootsMutable();
    newList.push_back(this);

    if (keepWorldPose) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale_ = SafeDivide(ws, ps);
    }
    // Comes last because it reads the new parent's state and may run callbacks that look at the
    // hierarchy.
    owner_->RefreshActiveInHierarchy();
}
