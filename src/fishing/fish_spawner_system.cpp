#include "fishing/fish_spawner_system.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "fishing/fish_component.h"
#include "platform/scene/transform.h"
#include "pooling/factory_mono_object.h"

namespace {
std::string AreaName(size_t index) { return "FishSpawnerSystem: spawn area " + std::to_string(index); }
}  // namespace

void FishSpawnerSystem::OnInit() {
    if (!player) throw std::logic_error("FishSpawnerSystem has no PlayerData: it must be injected before OnInit");
    for (size_t i = 0; i < fishSpawnConfigurations.size(); ++i) {
        const FishSpawnConfiguration& area = fishSpawnConfigurations[i];
        if (!area.center) throw std::invalid_argument(AreaName(i) + " has no centre");
        if (area.fish.empty()) throw std::invalid_argument(AreaName(i) + " has no fish templates");
        if (area.fishConfigurations.empty() ||
            std::find(area.fishConfigurations.begin(), area.fishConfigurations.end(), nullptr) !=
                area.fishConfigurations.end())
            throw std::invalid_argument(AreaName(i) + " has no fish configurations (or an empty one)");
    }

    fisPools.clear();
    fisPools.resize(fishSpawnConfigurations.size());
    // Every area has its list from the start, so that an area that starts empty still hears of
    // the meals of its level and gets replacements.
    spawnedFish.clear();
    spawnedFish.resize(fishSpawnConfigurations.size());
    for (size_t i = 0; i < fishSpawnConfigurations.size(); ++i) {
        FishSpawnConfiguration& area = fishSpawnConfigurations[i];
        for (const Prefab& fishTemplate : area.fish)
            fisPools[i].push_back(std::make_unique<Pool<FishComponent>>(
                std::make_unique<FactoryMonoObject<FishComponent>>(fishTemplate, area.center), kInitialPoolSize));
        for (int n = 0; n < area.amountFish; ++n) SpawnFish(area);
    }
}

void FishSpawnerSystem::SpawnFish(FishSpawnConfiguration& area) {
    const size_t index = IndexOf(area);
    auto& pools = fisPools[index];
    const FishSpawnDraw draw = FishSpawnDraw::Draw(area, static_cast<int>(pools.size()));

    FishComponent* fish = pools[static_cast<size_t>(draw.poolIndex)]->Pull();
    Transform& t = fish->transform();
    t.SetParent(area.center, true);
    t.SetPosition(area.center->position() + draw.offset);
    fish->InitializeFish(*area.fishConfigurations[static_cast<size_t>(draw.configurationIndex)], *player, area.fishLevel);

    // A fish sold at the shop comes back through its pool still listed and still subscribed; it is
    // listed and subscribed once, or its next meal would be replaced twice over. A fish is listed
    // exactly while the spawner hears its meals, so asking the fish spares a search of the area's
    // list (a school of thousands would pay it for each of its fish).
    if (!fish->FishEated.Contains(this, &FishSpawnerSystem::FishKilled)) spawnedFish[index].push_back(fish);
    fish->FishEated.Remove(this, &FishSpawnerSystem::FishKilled);
    fish->FishEated.Add(this, &FishSpawnerSystem::FishKilled);
}

void FishSpawnerSystem::FishKilled(FishComponent& fish) {
    fish.FishEated.Remove(this, &FishSpawnerSystem::FishKilled);
    for (size_t i = 0; i < fishSpawnConfigurations.size(); ++i) {
        FishSpawnConfiguration& area = fishSpawnConfigurations[i];
        if (area.fishLevel != fish.NeedLevel) continue;
        auto& alive = spawnedFish[i];
        if (auto it = std::find(alive.begin(), alive.end(), &fish); it != alive.end()) alive.erase(it);
        StartRoutine(SpawnFishCooldown(area));
    }
}

Routine FishSpawnerSystem::SpawnFishCooldown(FishSpawnConfiguration& area) {
    co_await WaitSeconds(kReplacementDelay);
    SpawnFish(area);
}

const std::vector<std::unique_ptr<Pool<FishComponent>>>& FishSpawnerSystem::PoolsOf(
    const FishSpawnConfiguration& area) const {
    return fisPools.at(IndexOf(area));
}

const std::vector<FishComponent*>& FishSpawnerSystem::SpawnedFishOf(const FishSpawnConfiguration& area) const {
    return spawnedFish.at(IndexOf(area));
}

size_t FishSpawnerSystem::IndexOf(const FishSpawnConfiguration& area) const {
    const FishSpawnConfiguration* first = fishSpawnConfigurations.data();
    const std::less<const FishSpawnConfiguration*> before;
    if (before(&area, first) || !before(&area, first + fishSpawnConfigurations.size()))
        throw std::invalid_argument("FishSpawnerSystem: the spawn area is not one of this spawner's");
    const size_t index = static_cast<size_t>(&area - first);
    if (index >= fisPools.size()) throw std::logic_error("FishSpawnerSystem: SpawnFish before OnInit");
    return index;
}
