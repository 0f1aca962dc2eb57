/*
 * Turns a collider's local settings and its transform's parent chain into a world-space shape.
 * ShapeOf picks the collider type and has Pose carry the local centre up to the root, which also
 * yields the rotation, the scale and a hash of the chain. Sizes are then multiplied by the
 * absolute scale, so mirrored objects keep positive extents.
 */
#include "platform/physics/world_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/scene/transform.h"

Aabb Aabb::Union(const Aabb& a, const Aabb& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

Aabb WorldShape::BoxBounds() const {
    Vector3 axis[3];
    Axes(axis);
    Vector3 e;
    // Each world extent adds up how far the three half sizes reach along that axis, whatever their
    // sign. Half sizes (2, 1, 1) turned 45 degrees about z give x = 2 * 0.707 + 1 * 0.707, about
    // 2.12.
    for (int i = 0; i < 3; ++i)
        e[i] = std::fabs(axis[0][i]) * b.x + std::fabs(axis[1][i]) * b.y + std::fabs(axis[2][i]) * b.z;
    return {a - e, a + e};
}

float WorldShape::Thickness() const {
    if (kind == ShapeKind::Rounded) return radius;
    return std::min(b.x, std::min(b.y, b.z));
}

void WorldShape::Axes(Vector3 out[3]) const {
    // Columns of the rotation matrix.
    const Quaternion& q = rotation;
    // These products give unit axes only when the quaternion has unit length.
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    out[0] = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
    out[1] = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
    out[2] = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
}

namespace {
inline WorldPose Pose(const Transform& t, Vector3 localPoint) {
    // Same arithmetic as Transform::TransformPoint / rotation() / lossyScale(), in one pass. Most
    // links of a chain neither turn nor scale (spawn areas, fish roots); those cost an add.
    WorldPose p;
    p.point = localPoint;
    bool turned = false;
    std::uint64_t h = 1469598103934665603ull;
    // Goes from child to root, and each link scales, then turns, then shifts. Point (1, 0, 0)
    // under scale 2 and position (5, 0, 0) becomes (7, 0, 0) before the parent is applied.
    for (const Transform* x = &t; x; x = x->parent()) {
        const Quaternion r = x->localRotation();
        const Vector3 s = x->localScale();
        const bool unitScale = s.x == 1.0f && s.y == 1.0f && s.z == 1.0f;
        const bool noTurn = r.x == 0.0f && r.y == 0.0f && r.z == 0.0f && r.w == 1.0f;
        Vector3 q = unitScale ? p.point : Vector3::Scale(s, p.point);
        if (!noTurn) q = r * q;
        p.point = x->localPosition() + q;
        if (!noTurn) {
            p.rotation = turned ? r * p.rotation : r;
            turned = true;
        }
        // Scales multiply per axis without regard to rotations between links, so skew is lost.
        if (!unitScale) p.scale = Vector3::Scale(s, p.scale);
        // Mixes in addresses in order, so a new parent at any level is expected to change the
        // hash.
        h = (h ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(x))) * 1099511628211ull;
    }
    p.chain = h;
    return p;
}
}  // namespace

WorldPose PoseOf(const Transform& t, Vector3 localPoint) { return Pose(t, localPoint); }

namespace {
Vector3 AbsV(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }
}  // namespace

std::uint64_t ShapeOf(const Collider& c, const Transform& t, WorldShape& s) {
    switch (c.shapeType()) {
        case ColliderShape::Sphere: {
            const auto& sc = static_cast<const SphereCollider&>(c);
            const WorldPose p = Pose(t, sc.center);
            s.kind = ShapeKind::Rounded;
            s.a = s.b = p.point;
            // The largest axis scale wins, keeping the sphere round: radius 0.5 under scale (1,
            // -3, 2) becomes 1.5.
            s.radius = std::max(0.0f, sc.radius * MaxOf(AbsV(p.scale)));
            s.empty = !(s.radius > 0.0f);
            return p.chain;
        }
        case ColliderShape::Box: {
            const auto& bc = static_cast<const BoxCollider&>(c);
            const WorldPose p = Pose(t, bc.center);
            s = WorldShape::Box(p.point, AbsV(Vector3::Scale(bc.size, p.scale)) * 0.5f, p.rotation);
            // A box flat in one or two axes still counts; only three zero half sizes make it
            // empty.
            s.empty = !(s.b.x > 0.0f || s.b.y > 0.0f || s.b.z > 0.0f);
            return p.chain;
        }
        case ColliderShape::Capsule: {
            const auto& cc = static_cast<const CapsuleCollider&>(c);
            const WorldPose p = Pose(t, cc.center);
            const int d = cc.direction >= 0 && cc.direction <= 2 ? cc.direction : 1;
            Vector3 axes[3];
            WorldShape::Box({}, {}, p.rotation).Axes(axes);
            const Vector3 sc = AbsV(p.scale);
            const float across = std::max(sc[(d + 1) % 3], sc[(d + 2) % 3]);
            s.kind = ShapeKind::Rounded;
            s.radius = std::max(0.0f, cc.radius * across);
            // The height includes both caps. Height 2 and radius 0.5 at scale 1 leave a half
            // segment of 0.5; a height below twice the radius collapses to a sphere.
            const float halfSegment = std::max(0.0f, cc.height * sc[d] * 0.5f - s.radius);
            s.a = p.point - axes[d] * halfSegment;
            s.b = p.point + axes[d] * halfSegment;
            s.empty = !(s.radius > 0.0f || halfSegment > 0.0f);
            return p.chain;
        }
    }
    return 0;
}

WorldShape ShapeOf(const Collider& c, std::uint64_t* chain) {
    WorldShape s;
    const std::uint64_t h = ShapeOf(c, c.transform(), s);
    if (chain) *chain = h;
    return s;
}
