#pragma once
#include <vector>

#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "framework/game_system.h"
#include "zones/zone_configuration.h"

/// Shows the player's zone level in the scene: at start (so zones opened in earlier runs open
/// again) and whenever the zone intro announces a newly opened zone (IBuyZone). Every zone is
/// gone through each time, so the barriers of zones opened before shake and shrink again (they
/// are already at zero size).
class ZoneUnlockInitializator final : public Tolvar::GameSystem, public EventBusSystem::Subscribes<IBuyZone> {
    TOLVAR_GAME_SYSTEM(ZoneUnlockInitializator)
public:
    static constexpr float kColorSeconds = 1.0f;
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeStrength = 0.1f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.0f;
    static constexpr float kShrinkSeconds = 1.0f;

    /// The zones, set in the level.
    std::vector<ZoneConfiguration> zoneConfigurations;

    void OnEnable() override;
    void OnDisable() override;
    void OnInit() override { UpdateZone(); }

    /// IBuyZone: applies the current zone level to every zone, in list order.
    void UpdateZone() override;
};
