#pragma once
// Where the autopilot can go in a level: one grid of the ground the character can walk on and one
// of the water the boat can sail, worked out once from the level's land, water and blocking edges,
// and, when the scene is at hand, from every static solid in it (the shop's walls, say).
#include <functional>

#include "app/autopilot/nav_grid.h"
#include "platform/math/vector.h"

struct LevelData;

struct AutopilotMap {
    /// Ground cells whose whole circle of the character's radius lies on land, clear of the
    /// blocking edges.
    NavGrid walk;
    /// Water cells at least `kBoatClearance` from land and from the blocking edges.
    NavGrid sail;

    static constexpr float kWalkCell = 0.25f;
    static constexpr float kSailCell = 0.5f;
    /// Room kept round the boat's centre: half its hull's width and then some, so that it turns
    /// without scraping the pier.
    static constexpr float kBoatClearance = 1.2f;

    /// Whether a sphere at this world centre and radius touches static scenery that stops bodies.
    using SolidProbe = std::function<bool(Vector3 centre, float radius)>;

    /// `solid`, when given, closes the cells where the character's or the boat's body would touch
    /// a static solid as well.
    static AutopilotMap FromLevel(const LevelData& level, const SolidProbe& solid = {});
};
