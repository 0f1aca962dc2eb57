#pragma once
// Where the autopilot can go in a level: one grid of the ground the character can walk on and one
// of the water the boat can sail, worked out once from the level's land, water and blocking edges.
#include "app/nav_grid.h"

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

    static AutopilotMap FromLevel(const LevelData& level);
};
