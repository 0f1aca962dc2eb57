// The spawn areas of the water, and the system that fills them with fish.
#include "fishing/fish_component.h"
#include "fishing/fish_spawner_system.h"
#include "level/level_loader.h"
#include "level/level_section.h"
#include "platform/scene/world.h"

namespace {
// Fish and looks are kept as plain names here. Check compares them with the other sections' data,
// and Build swaps them for the assets.
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, 1, "fish area", level.fishAreas, [](LevelFields& f, FishAreaData& a) {
        f.Required("name", a.name);
        f.Required("center", a.center);
        f.Required("radius", a.spawn.radius, kNonNegative);
        f.Required("radius2", a.spawn.radius2, kNonNegative);
        f.Required("amountFish", a.spawn.amountFish, InRange(0, kMaxLevelFish));
        f.Required("fishLevel", a.spawn.fishLevel, kNonNegative);
        f.Required("fish", a.fish);
        f.Required("fishConfigurations", a.fishConfigurations);
    });
    // Each area is held to the limit alone, but two areas at the limit would together place twice
    // as many, so the sum is tested too. It is 64 bits wide so that adding up many areas cannot
    // overflow.
    std::int64_t fish = 0;
    for (const FishAreaData& a : level.fishAreas) fish += a.spawn.amountFish;
    if (fish > kMaxLevelFish)
        value.Fail("places " + std::to_string(fish) + " fish in all, more than the " + std::to_string(kMaxLevelFish) + " a level may hold");
}

// Every name must be a template or a look, and every level must sell for something.
void Check(const LevelReader& value, const LevelData& level) {
    // Templates, looks and prices belong to other sections, so those must be read before this
    // runs. Index i must mean the same area in the file and in the data, or errors would point at
    // the wrong entry.
    for (size_t i = 0; i < level.fishAreas.size(); ++i) {
        const FishAreaData& area = level.fishAreas[i];
        const LevelReader a = value.At(i);
        for (size_t j = 0; j < area.fish.size(); ++j)
            CheckReference(a.Array("fish").At(j), area.fish[j], level.fishTemplates, "fish template", "/fishTemplates");
        for (size_t j = 0; j < area.fishConfigurations.size(); ++j)
            CheckReference(a.Array("fishConfigurations").At(j), area.fishConfigurations[j], level.fishConfigurations,
                           "fish configuration", "/fishConfigurations");
        // The level must match a row exactly: with rows for levels 0 and 1, an area of level 2
        // fails.
        bool priced = false;
        for (const SellMoneyConfiguration& p : level.fishShop.prices) priced = priced || p.level == area.spawn.fishLevel;
        if (!priced)
            a.Member("fishLevel").Fail("has no row in /fishShop/prices: fish of level " + std::to_string(area.spawn.fishLevel) +
                                       " would sell for nothing");
    }
}

// The template and configuration assets must be built first, because the names are looked up in
// them with at().
void Build(LevelBuild& b) {
    SceneObject& areas = b.world.CreateObject("FishAreas");
    std::vector<FishSpawnConfiguration> spawn;
    for (const FishAreaData& a : b.data.fishAreas) {
        SceneObject& center = b.Object(a.name, &areas.transform(), a.center);
        b.handles.fishAreas.push_back(&center.transform());
        // Starts from the numbers read from the file; the centre and the two lists are added
        // below. The reference is good until the next emplace_back, which may move the elements.
        FishSpawnConfiguration& area = spawn.emplace_back(a.spawn);
        area.center = &center.transform();
        for (const std::string& f : a.fish) area.fish.push_back(b.assets.fishTemplates.at(f));
        // A borrowed pointer: the assets keep ownership, so they must outlive the spawner.
        for (const std::string& c : a.fishConfigurations) area.fishConfigurations.push_back(b.assets.fishConfigurations.at(c).get());
    }
    b.SystemObject("FishSpawner").AddComponentWith<FishSpawnerSystem>([&](FishSpawnerSystem& s) {
        s.fishSpawnConfigurations = std::move(spawn);
    });
}
}  // namespace

extern const LevelSection kFishAreasSection{.key = "fishAreas", .read = Read, .check = Check, .build = Build};
