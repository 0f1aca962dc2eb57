#pragma once
#include <vector>

#include "framework/game_system.h"
#include "platform/routine/routine.h"
#include "zones/zone_configurations.h"

/// The four-second intro after a zone is bought: play pauses (the Pause game state, so the Game
/// state's systems and with them the player stand still), the camera of the zone just opened
/// takes over, the zone opens in front of it at the half-way mark (IBuyZone), and then the view
/// and control come back.
class ZoneUpdateIntro final : public Tolvar::GameSystem {
    TOLVAR_GAME_SYSTEM(ZoneUpdateIntro)
public:
    static constexpr int kShowPriority = 99;
    static constexpr float kBeforeOpening = 2.0f;
    static constexpr float kAfterOpening = 2.0f;

    /// The zone cameras by zone level, set in the level; at least one entry.
    std::vector<ZoneConfigurations> zoneConfigurations;

    /// The intro, for the zone purchase to start on this system.
    Routine ZoneIntro();
    /// Starts the intro from the system itself.
    void ShowCurrentZone() { StartRoutine(ZoneIntro()); }

    /// The entry for the current zone level: the last one with that level, else the first.
    const ZoneConfigurations& ChooseEntry() const;
};
