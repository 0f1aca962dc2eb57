#include "feedback/cheat.h"

#include <climits>

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "framework/save/player_data.h"
#include "platform/log/log.h"

namespace {
// Pressed often enough, a debug button must not wrap the money round to a debt.
int AddSaturated(int value, int amount) { return value > INT_MAX - amount ? INT_MAX : value + amount; }
}  // namespace

void Cheat::AddMoney() {
    if (!player) {
        Log::Error("Cheat has no player data to add money to");
        return;
    }
    player->Money = AddSaturated(player->Money, kMoney);
    EventBusSystem::EventBus::RaiseEvent<IUpdateMoney>(&IUpdateMoney::MoneyUpdated);
}

void Cheat::AddFishLevel() {
    if (!player) {
        Log::Error("Cheat has no player data to raise the fish level of");
        return;
    }
    player->CurrentFishLevel = AddSaturated(player->CurrentFishLevel, 1);
    EventBusSystem::EventBus::RaiseEvent<IUpdateFishLevel>(&IUpdateFishLevel::UpdateLevel);
}
