// Named ways of moving (on foot, by boat): the character and the boat pick theirs by name.
#include "level/level_section.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, "movement configuration", level.movement, [](LevelFields& f, PlayerConfiguration& m) {
        f.Required("speed", m.speed, kPositive);
        f.Required("rotationSpeed", m.rotationSpeed, kNonNegative);
    });
}

// The assets the state machines point at; they live as long as the scene.
void Build(LevelBuild& b) {
    for (const auto& [name, m] : b.data.movement) b.assets.movement[name] = std::make_unique<PlayerConfiguration>(m);
}
}  // namespace

extern const LevelSection kMovementSection{.key = "movement", .read = Read, .build = Build};
