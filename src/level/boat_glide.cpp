#include "level/boat_glide.h"

#include <algorithm>
#include <cmath>

namespace {
Vector2 Flat(Vector3 v) { return {v.x, v.z}; }

// The solids at the hull's heights and the land areas: a hull over land has run through the shore.
std::vector<LevelSolid> Obstacles(const LevelData& level, const std::vector<LevelSolid>& solids, const HullShape& hull) {
    std::vector<LevelSolid> out;
    for (const LevelSolid& s : solids)
        if (s.SpansHeights(hull.bottom, hull.top)) out.push_back(s);
    for (const LandAreaData& a : level.land) {
        LevelSolid land{FootprintOf(a), a.center.y - a.size.y * 0.5f, a.center.y + a.size.y * 0.5f, a.name};
        if (land.SpansHeights(hull.bottom, hull.top)) out.push_back(std::move(land));
    }
    return out;
}

// The first obstacle closer than `clearance` to `where`.
std::optional<std::string> FirstWithin(const std::vector<LevelSolid>& obstacles, const Footprint& where, float clearance) {
    for (const LevelSolid& o : obstacles)
        if (o.footprint.DistanceTo(where) < clearance) return o.name;
    return std::nullopt;
}

// The glide is measured every few centimetres; what is passed between two steps is added to the
// room kept. A very long glide is measured in coarser steps, and so more strictly.
constexpr float kGlideStep = 0.05f;
constexpr int kMostGlideSteps = 4096;
}  // namespace

HullShape HullShape::Of(const BoatData& boat) {
    // The model is 1 long and 0.5 wide at scale 1, its keel at y = 0 and its bow's top at 0.36.
    const Vector2 model{0.25f * boat.hullScale.x, 0.5f * boat.hullScale.z};
    const Vector3 c = boat.collider.center, half = boat.collider.size * 0.5f;
    const Vector2 collider{std::fabs(c.x) + half.x, std::fabs(c.z) + half.z};
    HullShape hull;
    hull.reach = std::max(model.magnitude(), collider.magnitude());
    const float y = boat.mooringPosition.y;
    hull.bottom = y + std::min(0.0f, c.y - half.y);
    hull.top = y + std::max(0.36f * boat.hullScale.y, c.y + half.y);
    return hull;
}

std::optional<std::string> MooringBlocker(const LevelData& level, const std::vector<LevelSolid>& solids) {
    const HullShape hull = HullShape::Of(level.boat);
    return FirstWithin(Obstacles(level, solids, hull), Footprint::Circle(Flat(level.boat.mooringPosition), 0), hull.reach);
}

std::optional<std::string> GlideBlocker(const LevelData& level, const ShorePadData& pad, const std::vector<LevelSolid>& solids) {
    const HullShape hull = HullShape::Of(level.boat);
    const std::vector<LevelSolid> obstacles = Obstacles(level, solids, hull);
    const Vector2 mooring = Flat(level.boat.mooringPosition);
    const Vector2 padCentre = Flat(pad.position), padSize = Flat(pad.size);
    const float landing = level.player.colliderRadius + Flat(level.boat.seat).magnitude();
    const float length = Vector2::Distance(mooring, padCentre) + padSize.magnitude() * 0.5f;
    const int steps = static_cast<int>(std::clamp(std::ceil(length / kGlideStep), 1.0f, static_cast<float>(kMostGlideSteps)));
    const float between = length / static_cast<float>(steps);
    // Part s of the way, the origins of all the boats that landed on the pad make the pad's box
    // (grown by `landing`) shrunk towards the mooring by s.
    for (int step = 0; step <= steps; ++step) {
        const float s = static_cast<float>(step) / static_cast<float>(steps);
        const Footprint origins = Footprint::Box(padCentre + (mooring - padCentre) * s, padSize * (1 - s), 0.0f);
        if (auto hit = FirstWithin(obstacles, origins, landing * (1 - s) + hull.reach + between)) return hit;
    }
    return std::nullopt;
}
