/*
 * Builds a block of text lines from live state: the player's state name, the progress record's
 * fields and saved zoo levels, then one line per animal configuration in the zoo system.
 * Everything is fetched again on each call and nothing is kept. Without a progress record the
 * block ends early, so the animal lines are left out too.
 */
#include "app/game_view/game_lines.h"

#include "app/render/debug_overlay.h"
#include "app/session/game_probe.h"
#include "events/game_types.h"
#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "zoo/animal_state_machine_component.h"
#include "zoo/zoo_initializator.h"

void AddGameLines(DebugLines& lines) {
    const char* state = PlayerStateName();
    // The dash stands in for a null name, which %s must not be given.
    lines.Addf("player: %s", state ? state : "-");
    const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Started();
    const Tolvar::PlayerData* data = game ? game->PlayerData() : nullptr;
    if (!data) {
        lines.Add("PlayerData: not loaded");
        return;
    }
    lines.Addf("PlayerData: Money %d  CurrentFishLevel %d  CurrentZoneLevel %d", data->Money, data->CurrentFishLevel,
               data->CurrentZoneLevel);
    lines.Addf("            IsVibration %s  isFirstLaunch %s", data->IsVibration ? "true" : "false",
               data->isFirstLaunch ? "true" : "false");
    // Null gives the "none yet" line, while an empty list adds no line.
    if (data->ZooConfigurations)
        for (const ZooConfigurationSave& zoo : *data->ZooConfigurations)
            lines.Addf("            %s level %d", ToString(zoo.zooType), zoo.level);
    else
        lines.Add("            ZooConfigurations: none yet");
    lines.Add("GameData: (no fields)");
    if (const ZooInitializator* zoo = ZooSystem())
        for (const ZooConfiguration& zc : zoo->zooConfigurations)
            lines.Addf("animal %s: level %d, %s", ToString(zc.ZooType()), SavedLevel(zc.ZooType()),
                       zc.StateMachineComponent()->CurrentStateName());
}
