#pragma once
#include <vector>

#include "framework/ui_screens/game_system_with_screen.h"
#include "platform/routine/routine.h"
#include "zones/zone_configurations.h"
#include "zones/zone_intro_screen.h"

/// The four-second intro after a zone is bought: play pauses (the Pause game state, so the Game
/// state's systems and with them the player stand still), the camera of the zone just opened
/// takes over, the zone opens in front of it at the half-way mark (IBuyZone), and then the view
/// and control come back. Its screen, when the scene has one, names the zone while the game is
/// paused.
class ZoneUpdateIntro final : public Tolvar::GameSystemWithScreen<ZoneIntroScreen> {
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
