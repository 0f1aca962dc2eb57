#include "zones/zone_unlock_component.h"

#include <string>

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "framework/save/saved_bounds.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/services/analytics.h"
#include "platform/ui/text.h"
#include "zones/trigger_zone.h"
#include "zones/zone_update_intro.h"

using EventBusSystem::EventBus;

void ZoneUnlockComponent::Start() {
    StartRoutine(WaitForPlayerData());
    if (!triggerZone) {
        Log::Error("ZoneUnlockComponent on " + gameObject().name + " has no pad to listen to");
        return;
    }
    triggerZone->OnComplete.Add(this, &ZoneUnlockComponent::TryToBuy);
    listenedZone = triggerZone;
}

void ZoneUnlockComponent::OnDestroy() {
    if (TriggerZone* zone = listenedZone.get()) zone->OnComplete.RemoveAll(this);
}

Routine ZoneUnlockComponent::WaitForPlayerData() {
    // The saved zoo records are made when the Game state starts; the pad waits for them so that the
    // record it keeps is the one the game plays with.
    for (;;) {
        const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Started();
        Tolvar::PlayerData* data = game ? game->PlayerData() : nullptr;
        if (data && data->ZooConfigurations && !data->ZooConfigurations->empty()) {
            playerData = data;
            if (priceText) priceText->SetText(price);
            co_return;
        }
        co_await NextFrame();
    }
}

void ZoneUnlockComponent::TryToBuy() {
    if (!playerData) {
        Log::Warning("ZoneUnlockComponent on " + gameObject().name + " completed before the progress record was ready");
        return;
    }
    if (playerData->Money < price) return;
    // The zone level stops where a save may hold it (framework/save/saved_bounds.h).
    if (playerData->CurrentZoneLevel >= Tolvar::SavedBounds::kMaxLevel) return;
    // Found before anything changes: a scene without the intro must not take the money and stop half-way.
    Tolvar::Bootstrap& bootstrap = Tolvar::Bootstrap::InScene("ZoneUnlockComponent's purchase");
    ZoneUpdateIntro& intro = bootstrap.GetSystem<ZoneUpdateIntro>();

    playerData->Money -= price;
    playerData->CurrentZoneLevel += 1;
    Audio::Play(SoundId::Purchase);
    // Zone numbers in event names count from 1 and zone 1 is open from the start: the first
    // purchase (level 0 to 1) opens zone 2.
    Analytics::TrackDesignEvent("unlock_zone_" + std::to_string(playerData->CurrentZoneLevel + 1), 0.0f);
    intro.StartRoutine(intro.ZoneIntro());
    if (priceText) priceText->SetText(kCompleteText);
    EventBus::RaiseEvent<IUpdateMoney>(&IUpdateMoney::MoneyUpdated);
    EventBus::RaiseEvent<IUpdateFishLevel>(&IUpdateFishLevel::UpdateLevel);
    // Saved at once, as an animal's purchase is: left for the next sale, a game closed or killed
    // before it would give back the money and close the zone again.
    bootstrap.SaveGame();
}
