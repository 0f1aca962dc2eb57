#pragma once
#include <memory>
#include <vector>

#include "fishing/fish_spawn_configuration.h"
#include "framework/game_system.h"
#include "platform/routine/routine.h"
#include "pooling/pool.h"

class FishComponent;

/// Fills the water with fish. At start every spawn area gets one pool per fish template and its
/// starting count of fish; afterwards an area gets a replacement 10 s after an animal picked one
/// of the fish of its level to eat. Caught fish are not replaced: the water empties as the player
/// fishes and refills only through the animals' meals.
class FishSpawnerSystem final : public Tolvar::GameSystem {
    TOLVAR_GAME_SYSTEM(FishSpawnerSystem)
public:
    static constexpr int kInitialPoolSize = 2;
    static constexpr float kReplacementDelay = 10.0f;

    /// Scene data. Not resized once the game has started: the spawner keeps its areas by position.
    std::vector<FishSpawnConfiguration> fishSpawnConfigurations;

    /// Builds the pools and fills every area. An area without a centre, templates or looks stops the
    /// start-up with an error naming it.
    void OnInit() override;

    /// Places one new fish at a random point of `area` (one of fishSpawnConfigurations).
    void SpawnFish(FishSpawnConfiguration& area);
    /// A fish was picked to be eaten: every area of its level gets a replacement 10 s from now.
    void FishKilled(FishComponent& fish);
    Routine SpawnFishCooldown(FishSpawnConfiguration& area);

    /// The pools of an area, one per template in template order.
    const std::vector<std::unique_ptr<Pool<FishComponent>>>& PoolsOf(const FishSpawnConfiguration& area) const;
    /// The fish an area counts as alive.
    const std::vector<FishComponent*>& SpawnedFishOf(const FishSpawnConfiguration& area) const;

private:
    size_t IndexOf(const FishSpawnConfiguration& area) const;

    // Both by area, in the order of fishSpawnConfigurations (so replacements start in area order).
    std::vector<std::vector<std::unique_ptr<Pool<FishComponent>>>> fisPools;  // the fish pools
    std::vector<std::vector<FishComponent*>> spawnedFish;
};
