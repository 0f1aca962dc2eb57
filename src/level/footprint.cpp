/*
 * Measures boxes and circles on the ground plane against points and each other. A shape is stored
 * as a centre, half extents and, for a box, the turn's cosine and sine, which give its axes. Point
 * queries on a box project the offset onto those axes. Pairs with a circle reduce to a point
 * distance and a radius, while two boxes are compared by separating directions and corners.
 */
#include "level/footprint.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace {
// The footprint's own axes in world (x, z).
Vector2 AxisX(const Footprint& f) { return {f.cos, -f.sin}; }
Vector2 AxisZ(const Footprint& f) { return {f.sin, f.cos}; }

// Half the footprint's extent along the unit direction `axis`.
float HalfAlong(const Footprint& f, Vector2 axis) {
    if (f.round) return f.half.x;
    return f.half.x * std::fabs(Vector2::Dot(AxisX(f), axis)) + f.half.y * std::fabs(Vector2::Dot(AxisZ(f), axis));
}

// The comparison is strict, so boxes that just touch are not separated and count as overlapping.
bool SeparatedAlong(const Footprint& a, const Footprint& b, Vector2 axis) {
    return std::fabs(Vector2::Dot(b.centre - a.centre, axis)) > HalfAlong(a, axis) + HalfAlong(b, axis);
}
}  // namespace

Footprint Footprint::Box(Vector2 centre, Vector2 size, float rotationYDegrees) {
    Footprint f;
    f.centre = centre;
    f.half = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    f.cos = Mathf::Cos(rotationYDegrees * Mathf::Deg2Rad);
    f.sin = Mathf::Sin(rotationYDegrees * Mathf::Deg2Rad);
    return f;
}

Footprint Footprint::Circle(Vector2 centre, float radius) {
    Footprint f;
    f.centre = centre;
    f.half = {std::fabs(radius), std::fabs(radius)};
    f.round = true;
    return f;
}

Vector2 Footprint::ToWorld(Vector2 local) const { return centre + AxisX(*this) * local.x + AxisZ(*this) * local.y; }

bool Footprint::Contains(Vector2 p, float margin) const {
    const Vector2 d = p - centre;
    // The sign check matters because squaring hides a negative sum: radius 1 with margin -3 would
    // otherwise accept points within 2 of the centre.
    if (round) return d.sqrMagnitude() <= (half.x + margin) * (half.x + margin) && half.x + margin >= 0;
    const float lx = Vector2::Dot(d, AxisX(*this)), lz = Vector2::Dot(d, AxisZ(*this));
    return std::fabs(lx) <= half.x + margin && std::fabs(lz) <= half.y + margin;
}

float Footprint::Distance(Vector2 p) const {
    const Vector2 d = p - centre;
    if (round) return std::max(0.0f, d.magnitude() - half.x);
    // Only the excess past each side counts: with half extents (2, 1), a point at local (5, 5) is
    // 3 and 4 outside, so 5 away.
    const float ox = std::max(0.0f, std::fabs(Vector2::Dot(d, AxisX(*this))) - half.x);
    const float oz = std::max(0.0f, std::fabs(Vector2::Dot(d, AxisZ(*this))) - half.y);
    return std::sqrt(ox * ox + oz * oz);
}

bool Footprint::Overlaps(const Footprint& other) const {
    if (round && other.round) return Vector2::Distance(centre, other.centre) <= half.x + other.half.x;
    if (round) return other.Distance(centre) <= half.x;
    if (other.round) return Distance(other.centre) <= other.half.x;
    // Two boxes meet unless one of their four side directions separates them.
    return !SeparatedAlong(*this, other, AxisX(*this)) && !SeparatedAlong(*this, other, AxisZ(*this)) &&
           !SeparatedAlong(*this, other, AxisX(other)) && !SeparatedAlong(*this, other, AxisZ(other));
}

float Footprint::DistanceTo(const Footprint& other) const {
    // This must come first: two boxes crossed like a plus sign have no corner inside each other,
    // so the corner search below would report a gap.
    if (Overlaps(other)) return 0.0f;
    if (round) return std::max(0.0f, other.Distance(centre) - half.x);
    if (other.round) return std::max(0.0f, Distance(other.centre) - other.half.x);
    // Apart, two boxes are nearest between a corner of one and a side of the other.
    float best = INFINITY;
    // Both boxes take a turn, since the nearest corner may belong to either.
    for (const Footprint* f : {this, &other}) {
        const Footprint& g = f == this ? other : *this;
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) best = std::min(best, g.Distance(f->ToWorld({sx * f->half.x, sz * f->half.y})));
    }
    return best;
}

float Footprint::Reach() const { return round ? half.x : half.magnitude(); }
