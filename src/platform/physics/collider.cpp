/*
 * Connects a collider to the physics world and derives its geometry on demand. Enabling and
 * disabling add and remove it, and the destructor repeats the removal, while the shape queries
 * convert the collider through ShapeOf on each call and keep nothing.
 */
#include "platform/physics/collider.h"

#include "platform/physics/narrowphase.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_shape.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object, so the nearest body wins; a disabled body is
    // passed over and the search goes on upwards.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    Aabb box = ShapeOf(*this).Bounds();
    Bounds b;
    b.SetMinMax(box.min, box.max);
    return b;
}

int Collider::layer() const { return gameObject().layer; }

Vector3 Collider::ClosestPoint(Vector3 point) const { return ::ClosestPoint(ShapeOf(*this), point); }

void Collider::OnEnable() { world().physics().Add(*this); }

void Collider::OnDisable() {
    if (physics_) physics_->Remove(*this);
}

Collider::~Collider() {
    if (physics_) physics_->Remove(*this);
}
