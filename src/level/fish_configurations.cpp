// Named fish looks and speeds: the configuration assets every fish of an area draws from.
#include "fishing/fish_configuration.h"
#include "level/level_section.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadEntries(value, "fish configuration", [&](const std::string& name, const LevelReader& entry) {
        FishConfiguration& c = level.fishConfigurations[name];
        c.activeMaterial.name = name + " active";
        c.inactiveMaterial.name = name + " inactive";
        ReadObject(entry, [&](LevelFields& f) {
            f.Required("zoneLevel", c.zoneLevel, kNonNegative);
            f.Required("activeColor", c.activeMaterial.color);
            f.Required("inactiveColor", c.inactiveMaterial.color);
            f.Required("speed", c.speed, kNonNegative);
            f.Required("speedRotation", c.speedRotation, kNonNegative);
        });
    });
}

// The assets the fish point at; they live as long as the scene.
void Build(LevelBuild& b) {
    for (const auto& [name, c] : b.data.fishConfigurations) b.assets.fishConfigurations[name] = std::make_unique<FishConfiguration>(c);
}
}  // namespace

extern const LevelSection kFishConfigurationsSection{.key = "fishConfigurations", .read = Read, .build = Build};
