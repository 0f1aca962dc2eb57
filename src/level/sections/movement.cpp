// Named ways of moving (on foot, by boat): the character and the boat pick theirs by name.
#include <algorithm>
#include <cstdio>

#include "level/level_section.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, "movement configuration", level.movement, [](LevelFields& f, PlayerConfiguration& m) {
        f.Required("speed", m.speed, kPositive);
        f.Required("rotationSpeed", m.rotationSpeed, kNonNegative);
    });
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Walls stop a body only as far as the physics sweeps its move within one step: a speed that
// carries it further in a step walks or sails it through them. `thickness` is what the physics
// sweeps the body by (its collider's radius, or a box's smallest half size) and `body` names it.
void CheckStoppable(const LevelReader& value, const LevelData& level, const std::string& name, float thickness, const std::string& body) {
    const auto it = level.movement.find(name);
    if (it == level.movement.end()) return;  // the section that names it says so
    const double most = static_cast<double>(Physics::LongestStoppedMove(thickness)) / static_cast<double>(World::kFixedStep);
    // Within float rounding of the bound is at the bound: the sweep keeps a margin of half the body.
    if (static_cast<double>(it->second.speed) <= most * (1 + 1e-6)) return;
    value.Object(name.c_str()).Member("speed").Fail("must be at most " + Number(most) + " for " + body + ": faster, it moves more in one physics step (" +
                                                    Number(World::kFixedStep) + " s) than the physics sweeps for walls, " +
                                                    Number(Physics::LongestStoppedMove(thickness)) + ", and passes through them");
}

// The speeds of the character's and the boat's ways of moving, against their bodies.
void Check(const LevelReader& value, const LevelData& level) {
    CheckStoppable(value, level, level.player.movement, level.player.colliderRadius,
                   "the character (/player/colliderRadius " + Number(level.player.colliderRadius) + ")");
    const Vector3 hull = level.boat.collider.size;
    CheckStoppable(value, level, level.boat.movement, 0.5f * std::min({hull.x, hull.y, hull.z}),
                   "the boat (half the smallest side of /boat/collider/size, " + Number(0.5f * std::min({hull.x, hull.y, hull.z})) + ")");
}

// The assets the state machines point at; they live as long as the scene.
void Build(LevelBuild& b) {
    for (const auto& [name, m] : b.data.movement) b.assets.movement[name] = std::make_unique<PlayerConfiguration>(m);
}
}  // namespace

extern const LevelSection kMovementSection{.key = "movement", .read = Read, .check = Check, .build = Build};
