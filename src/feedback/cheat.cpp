#include "feedback/cheat.h"

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "framework/save/player_data.h"
#include "framework/save/saved_bounds.h"
#include "platform/log/log.h"

// Pressed often enough, a debug button stops at what a save may hold, so that the progress it
// leaves is still read back next time.
using Tolvar::SavedBounds::AddWithin;

void Cheat::AddMoney() {
    if (!player) {
        Log::Error("Cheat has no player data to add money to");
        return;
    }
    player->Money = AddWithin(player->Money, kMoney, Tolvar::SavedBounds::kMaxMoney);
    EventBusSystem::EventBus::RaiseEvent<IUpdateMoney>(&IUpdateMoney::MoneyUpdated);
}

void Cheat::AddFishLevel() {
    if (!player) {
        Log::Error("Cheat has no player data to raise the fish level of");
        return;
    }
    player->CurrentFishLevel = AddWithin(player->CurrentFishLevel, 1, Tolvar::SavedBounds::kMaxLevel);
    EventBusSystem::EventBus::RaiseEvent<IUpdateFishLevel>(&IUpdateFishLevel::UpdateLevel);
}
