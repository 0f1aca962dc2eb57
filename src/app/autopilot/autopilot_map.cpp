#include "app/autopilot/autopilot_map.h"

#include <algorithm>
#include <cmath>

#include "level/footprint.h"
#include "level/level_data.h"
#include "level/level_solids.h"

namespace {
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
    for (const LandAreaData& a : level.land) land.push_back(FootprintOf(a));
    for (const WaterAreaData& w : level.water) water.push_back(FootprintOf(w));
    for (const BlockingEdgeData& e : level.blockingEdges)
        edges.push_back(Footprint::Box({e.center.x, e.center.z}, {e.size.x, e.size.z}, e.rotationY));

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
