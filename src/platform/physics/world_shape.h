#pragma once
// A collider's shape resolved to world space, in the two forms the contact tests know:
//   rounded  a segment a..b swept by a radius (a sphere is a segment of length zero, a capsule otherwise)
//   box      an oriented box: centre, three unit axes and half sizes along them
#include <cstdint>

#include "platform/math/math.h"

class Collider;
class Transform;

struct Aabb {
    Vector3 min{}, max{};

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    bool Contains(const Aabb& o) const {
        return o.min.x >= min.x && o.min.y >= min.y && o.min.z >= min.z && o.max.x <= max.x && o.max.y <= max.y &&
               o.max.z <= max.z;
    }
    Aabb Expanded(float by) const { return {min - Vector3(by, by, by), max + Vector3(by, by, by)}; }
    Aabb Translated(Vector3 d) const { return {min + d, max + d}; }
    static Aabb Union(const Aabb& a, const Aabb& b);
};

enum class ShapeKind : unsigned char { Rounded, Box };

struct WorldShape {
    ShapeKind kind = ShapeKind::Rounded;
    // Rounded: the segment ends. Box: `a` is the centre and `b` the half sizes along its own axes.
    Vector3 a{}, b{};
    float radius = 0;
    Quaternion rotation{};  // boxes only
    /// A collider scaled (or sized) down to a single point: it occupies nothing, so it touches,
    /// blocks and is hit by nothing. Only ShapeOf sets it; query shapes are never empty.
    bool empty = false;

    static WorldShape Sphere(Vector3 c, float r) { return Capsule(c, c, r); }
    static WorldShape Capsule(Vector3 from, Vector3 to, float r) {
        WorldShape s;
        s.a = from;
        s.b = to;
        s.radius = r;
        return s;
    }
    static WorldShape Box(Vector3 centre, Vector3 half, Quaternion q = Quaternion::identity()) {
        WorldShape s;
        s.kind = ShapeKind::Box;
        s.a = centre;
        s.b = half;
        s.rotation = q;
        return s;
    }
    Vector3 center() const { return kind == ShapeKind::Box ? a : (a + b) * 0.5f; }
    void Translate(Vector3 d) {
        a += d;
        if (kind == ShapeKind::Rounded) b += d;
    }
    /// A box's unit axes in world space (the columns of its rotation).
    void Axes(Vector3 out[3]) const;
    Aabb Bounds() const {
        if (kind == ShapeKind::Box) return BoxBounds();
        const Vector3 r(radius, radius, radius);
        return {Vector3(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z) - r,
                Vector3(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z) + r};
    }
    Aabb BoxBounds() const;
    /// Half the smallest thickness: how far the shape may move in one go without skipping a wall.
    float Thickness() const;
};

/// World placement of one point given in the transform's local space, with the world rotation and
/// lossy scale, computed in one walk up the parent chain. `chain` identifies the chain of parents,
/// so a cached value can tell when the object has been moved to another parent.
struct WorldPose {
    Vector3 point{};
    Quaternion rotation{};
    Vector3 scale{1, 1, 1};
    std::uint64_t chain = 0;
};
WorldPose PoseOf(const Transform& t, Vector3 localPoint);

/// The collider's shape where its transform stands now.
WorldShape ShapeOf(const Collider& c, std::uint64_t* chain = nullptr);
/// The same, for a caller that has the collider's transform at hand; returns the parent chain.
std::uint64_t ShapeOf(const Collider& c, const Transform& t, WorldShape& out);
