// Named fish looks and speeds: the configuration assets every fish of an area draws from.
#include "fishing/fish_configuration.h"
#include "level/level_section.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, "fish configuration", level.fishConfigurations, [](LevelFields& f, FishConfiguration& c) {
        f.Required("zoneLevel", c.zoneLevel, kNonNegative);
        f.Required("activeColor", c.activeMaterial.color);
        f.Required("inactiveColor", c.inactiveMaterial.color);
        f.Required("speed", c.speed, kNonNegative);
        f.Required("speedRotation", c.speedRotation, kNonNegative);
    });
    for (auto& [name, c] : level.fishConfigurations) {
        c.activeMaterial.name = name + " active";
        c.inactiveMaterial.name = name + " inactive";
    }
}

// The assets the fish point at; they live as long as the scene.
void Build(LevelBuild& b) {
    for (const auto& [name, c] : b.data.fishConfigurations) b.assets.fishConfigurations[name] = std::make_unique<FishConfiguration>(c);
}
}  // namespace

extern const LevelSection kFishConfigurationsSection{.key = "fishConfigurations", .read = Read, .build = Build};
