/*
 * Holds a box as centre and half size and works out its corners on demand: the tests compare
 * corners, and Encapsulate goes through SetMinMax to turn new corners back into the stored form.
 */
#pragma once
#include <algorithm>

#include "platform/math/vector.h"

/// An axis-aligned box in world space, by centre and half size.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};

    constexpr Bounds() = default;
    // Takes the full size: (2, 4, 6) is stored as extents (1, 2, 3).
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        // Boxes that only touch count as intersecting.
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // A default box is a point at the origin, so growing one keeps the origin inside.
    void Encapsulate(Vector3 p) {
        Vector3 lo = min(), hi = max();
        SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                  {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    constexpr bool operator==(const Bounds&) const = default;
};
