/*
 * Runs a zone's intro as one routine that pauses the game, shows the zone's camera, announces the
 * opening and then undoes both changes. The buyer must raise CurrentZoneLevel first, since the
 * camera and title are chosen by it.
 */
#include "zones/zone_update_intro.h"

#include <stdexcept>

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "platform/camera/virtual_camera.h"

using Tolvar::GameStateID;

const ZoneConfigurations& ZoneUpdateIntro::ChooseEntry() const {
    if (zoneConfigurations.empty()) throw std::logic_error("ZoneUpdateIntro on " + gameObject().name + " has no zone cameras");
    if (!player) throw std::logic_error("ZoneUpdateIntro on " + gameObject().name + " has no player data");
    const ZoneConfigurations* chosen = &zoneConfigurations.front();
    // Runs on after a match: with levels 1, 2, 2 and current level 2, the third entry wins.
    for (const ZoneConfigurations& entry : zoneConfigurations)
        if (entry.Level() == player->CurrentZoneLevel) chosen = &entry;
    return *chosen;
}

Routine ZoneUpdateIntro::ZoneIntro() {
    // Chosen before anything changes, so a scene without cameras fails without pausing the game.
    VirtualCamera* camera = ChooseEntry().VirtualCamera();
    // Named before the Pause state opens the screen.
    if (screen) screen->ShowZone(player->CurrentZoneLevel);
    Tolvar::Bootstrap::InScene("ZoneUpdateIntro's intro").ChangeGameState(GameStateID::Pause);
    if (camera) camera->Priority = kShowPriority;
    co_await WaitSeconds(kBeforeOpening);

    // ZoneUnlockInitializator answers with 1 s tweens, which fit in the 2 s wait below.
    EventBusSystem::EventBus::RaiseEvent<IBuyZone>(&IBuyZone::UpdateZone);
    co_await WaitSeconds(kAfterOpening);

    // Lowers the camera picked at the start, without choosing again.
    if (camera) camera->Priority = 0;
    Tolvar::Bootstrap::InScene("ZoneUpdateIntro's intro").ChangeGameState(GameStateID::Game);
}
