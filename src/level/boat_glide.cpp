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

namespace {
// The part [first, last] of a glide's steps, out of `steps`, along which a solid can come within
// `reach` of the origins' middle, which moves straight from `from` by `way` over the glide; first >
// last when it never does. Wide by a step at each end and more than float rounding, so that no
// step the full measure would find is left out.
void StepsNear(Vector2 from, Vector2 way, Vector2 solid, double reach, int steps, int& first, int& last) {
    const double px = static_cast<double>(from.x) - solid.x, pz = static_cast<double>(from.y) - solid.y;
    const double dx = way.x, dz = way.y;
    reach += 1e-4 * (std::fabs(px) + std::fabs(pz) + std::fabs(dx) + std::fabs(dz) + std::fabs(static_cast<double>(solid.x)) +
                     std::fabs(static_cast<double>(solid.y)) + reach) + 1e-3;
    // |p + d s| <= reach for s in [0, 1]: a s^2 + b s + c <= 0.
    const double a = dx * dx + dz * dz, b = 2 * (px * dx + pz * dz), c = px * px + pz * pz - reach * reach;
    double s0 = 0, s1 = 1;
    if (a == 0) {
        if (c > 0) s0 = 1, s1 = 0;
    } else {
        const double disc = b * b - 4 * a * c;
        if (disc < 0) s0 = 1, s1 = 0;
        else {
            const double root = std::sqrt(disc);
            s0 = std::max(0.0, (-b - root) / (2 * a));
            s1 = std::min(1.0, (-b + root) / (2 * a));
        }
    }
    first = steps + 1, last = -1;
    if (s0 > s1) return;
    first = static_cast<int>(std::max(0.0, std::floor(s0 * steps) - 1));
    last = static_cast<int>(std::min(static_cast<double>(steps), std::ceil(s1 * steps) + 1));
}

// The first obstacle, at the earliest step, that a boat landing on `pad` would come too close to.
std::optional<std::string> GlideBlocker(const LevelData& level, const ShorePadData& pad, const HullShape& hull,
                                        const std::vector<LevelSolid>& obstacles) {
    const Vector2 mooring = Flat(level.boat.mooringPosition);
    const Vector2 padCentre = Flat(pad.position), padSize = Flat(pad.size);
    const float landing = level.player.colliderRadius + Flat(level.boat.seat).magnitude();
    const float length = Vector2::Distance(mooring, padCentre) + padSize.magnitude() * 0.5f;
    const int steps = static_cast<int>(std::clamp(std::ceil(length / kGlideStep), 1.0f, static_cast<float>(kMostGlideSteps)));
    const float between = length / static_cast<float>(steps);
    // Part s of the way, the origins of all the boats that landed on the pad make the pad's box
    // (grown by `landing`) shrunk towards the mooring by s. Each obstacle is measured at the steps
    // where it can be within the room kept of that box; the earliest step decides, and at one step
    // the obstacle first in the list, as measuring every obstacle at every step would find.
    const double room = 0.5 * static_cast<double>(padSize.magnitude()) + landing + hull.reach + between;
    int bestStep = steps + 1;
    const LevelSolid* best = nullptr;
    for (const LevelSolid& o : obstacles) {
        int first, last;
        StepsNear(padCentre, mooring - padCentre, o.footprint.centre, room + o.footprint.Reach(), steps, first, last);
        for (int step = first; step <= std::min(last, bestStep - 1); ++step) {
            const float s = static_cast<float>(step) / static_cast<float>(steps);
            const Footprint origins = Footprint::Box(padCentre + (mooring - padCentre) * s, padSize * (1 - s), 0.0f);
            if (o.footprint.DistanceTo(origins) < landing * (1 - s) + hull.reach + between) {
                bestStep = step;
                best = &o;
                break;
            }
        }
    }
    if (!best) return std::nullopt;
    return best->name;
}
}  // namespace

std::optional<GlideBlock> FirstGlideBlock(const LevelData& level, const std::vector<LevelSolid>& solids) {
    const HullShape hull = HullShape::Of(level.boat);
    std::vector<LevelSolid> obstacles;
    for (size_t i = 0; i < level.shorePads.size(); ++i) {
        const ShorePadData& pad = level.shorePads[i];
        if (pad.changeType != ShipTriggerController::StateChangeType::ToWalk) continue;
        if (obstacles.empty()) obstacles = Obstacles(level, solids, hull);
        if (auto hit = GlideBlocker(level, pad, hull, obstacles)) return GlideBlock{i, std::move(*hit)};
    }
    return std::nullopt;
}
