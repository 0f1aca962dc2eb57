#include "app/autopilot/autopilot_map.h"

#include <algorithm>
#include <cmath>

#include "level/level_data.h"
#include "platform/math/mathf.h"

namespace {
// A box lying on the ground: centre, half extents along its own x and z, and its turn about y.
struct Footprint {
    Vector2 centre;
    Vector2 half;
    float cos = 1, sin = 0;

    Footprint(Vector3 c, Vector2 size, float rotationYDegrees)
        : centre(c.x, c.z), half(size.x * 0.5f, size.y * 0.5f),
          cos(std::cos(rotationYDegrees * Mathf::Deg2Rad)), sin(std::sin(rotationYDegrees * Mathf::Deg2Rad)) {}

    /// Whether p lies inside the box grown by `margin` on every side (shrunk when negative).
    bool Contains(Vector2 p, float margin = 0) const {
        const float dx = p.x - centre.x, dz = p.y - centre.y;
        // World offset into the box's own axes (a turn of +y maps local x to (cos, -sin) in x, z).
        const float lx = cos * dx - sin * dz, lz = sin * dx + cos * dz;
        return std::fabs(lx) <= half.x + margin && std::fabs(lz) <= half.y + margin;
    }
    /// The radius of a circle round the centre that holds the whole box.
    float Reach() const { return half.magnitude(); }
};

bool AnyContains(const std::vector<Footprint>& boxes, Vector2 p, float margin) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Footprint& f) { return f.Contains(p, margin); });
}

// p and the ring of points `radius` round it all lie inside the union of the boxes: a body that
// big stands within them, even where two boxes meet.
bool CircleInside(const std::vector<Footprint>& boxes, Vector2 p, float radius) {
    static constexpr float kDiag = 0.70710678f;
    const Vector2 ring[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {kDiag, kDiag}, {kDiag, -kDiag}, {-kDiag, kDiag}, {-kDiag, -kDiag}};
    if (!AnyContains(boxes, p, 0)) return false;
    for (Vector2 d : ring)
        if (!AnyContains(boxes, p + d * radius, 0)) return false;
    return true;
}

void Bounds(const std::vector<Footprint>& boxes, Vector2& min, Vector2& max) {
    min = {1e9f, 1e9f};
    max = {-1e9f, -1e9f};
    for (const Footprint& f : boxes) {
        const float r = f.Reach();
        min = {std::min(min.x, f.centre.x - r), std::min(min.y, f.centre.y - r)};
        max = {std::max(max.x, f.centre.x + r), std::max(max.y, f.centre.y + r)};
    }
    if (boxes.empty()) min = max = {};
}
}  // namespace

AutopilotMap AutopilotMap::FromLevel(const LevelData& level, const SolidProbe& solid) {
    std::vector<Footprint> land, water, edges;
    for (const LandAreaData& a : level.land) land.emplace_back(a.center, Vector2{a.size.x, a.size.z}, a.rotationY);
    for (const WaterAreaData& w : level.water) water.emplace_back(w.center, w.surface.size, 0.0f);
    for (const BlockingEdgeData& e : level.blockingEdges) edges.emplace_back(e.center, Vector2{e.size.x, e.size.z}, e.rotationY);

    AutopilotMap map;
    Vector2 min, max;
    const float r = level.player.colliderRadius;
    Bounds(land, min, max);
    // Bodies are probed at the height of their middle: the character's above his feet, the boat's
    // at its hull.
    const float walkY = level.player.start.y + level.player.height * 0.5f;
    const float sailY = level.boat.mooringPosition.y + level.boat.collider.center.y;
    map.walk.Build(min, max, kWalkCell, [&](Vector2 p) {
        return CircleInside(land, p, r) && !AnyContains(edges, p, r) && !(solid && solid({p.x, walkY, p.y}, r));
    });
    Bounds(water, min, max);
    map.sail.Build(min, max, kSailCell, [&](Vector2 p) {
        return CircleInside(water, p, kBoatClearance) && !AnyContains(land, p, kBoatClearance) &&
               !AnyContains(edges, p, kBoatClearance) && !(solid && solid({p.x, sailY, p.y}, kBoatClearance));
    });
    return map;
}
