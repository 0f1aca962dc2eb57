/*
 * Sells one animal's next level from a pad. A start routine polls until the progress holds zoo
 * records, then points at this animal's record inside them; a zone completed earlier buys nothing.
 * A purchase writes through that pointer, tells the listeners and saves within one call, while a
 * tween sequence shrinks the pad, refreshes its labels and grows it back over the following
 * frames.
 */
#include "zoo/trigger_buy_animal.h"

#include <cstdio>
#include <string>

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "feedback/vibration_system.h"
#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "framework/save/saved_bounds.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/services/analytics.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "zones/trigger_zone.h"

using EventBusSystem::EventBus;

void TriggerBuyAnimal::Start() {
    StartRoutine(Initializator());
    triggerZone->OnComplete.Add(this, &TriggerBuyAnimal::TryToBuy);
    // Held weakly, since the zone may be destroyed before the pad; OnDestroy then has nothing to
    // leave.
    listenedZone = triggerZone;
}

void TriggerBuyAnimal::OnDestroy() {
    if (TriggerZone* zone = listenedZone.get()) zone->OnComplete.Remove(this, &TriggerBuyAnimal::TryToBuy);
}

// With prices 25, 100 and 250, level 0 gives 25, level 2 gives 250 and level 3 gives 0. The record
// is read unchecked, so call this only once it has been found.
int TriggerBuyAnimal::Price() const {
    const int level = zooConfiguration->level;
    if (level < 0 || static_cast<size_t>(level) >= prices.size()) return 0;
    return prices[static_cast<size_t>(level)];
}

void TriggerBuyAnimal::ShowUpgradeText() {
    const int level = zooConfiguration->level;
    if (level == 0) {
        textUpdate->SetText("Buy");
        return;
    }
    char line[32];
    // An animal at level 1 reads "Upgrade 2".
    const int n = std::snprintf(line, sizeof(line), "Upgrade %d", level + 1);
    textUpdate->SetText(std::string_view(line, static_cast<size_t>(n)));
}

Routine TriggerBuyAnimal::Initializator() {
    while (true) {
        const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Started();
        Tolvar::PlayerData* data = game ? game->PlayerData() : nullptr;
        // An empty list counts as not ready, because the zoo's initialisation replaces it with a
        // filled one.
        if (data && data->ZooConfigurations && !data->ZooConfigurations->empty()) {
            playerData = data;
            break;
        }
        co_await NextFrame();
    }
    for (ZooConfigurationSave& saved : *playerData->ZooConfigurations) {
        if (saved.zooType != zooType) continue;
        // This is the address of a vector element: adding records or replacing the list later
        // would leave it dangling.
        zooConfiguration = &saved;
        price->SetText(Price());
        if (saved.level >= maxLevel) Tween::Scale(transform(), 0.0f, kScaleSeconds);
    }
    if (!zooConfiguration) {
        Log::Warning(std::string("TriggerBuyAnimal on ") + gameObject().name + ": the progress has no record for " +
                     ToString(zooType) + ", so the pad sells nothing");
        co_return;
    }
    ShowUpgradeText();
}

void TriggerBuyAnimal::TryToBuy() {
    // Until the progress is there the pad has nothing to sell.
    if (!zooConfiguration) return;
    Transform& pad = transform();
    // Read before the shrink begins, because the growth at the end needs the full size as its
    // target.
    const Vector3 s0 = pad.localScale();
    const int oldLevel = zooConfiguration->level;
    // The level stops where a save may hold it, whatever the pad is given (the level file's rules
    // keep maxLevel within it).
    if (oldLevel >= maxLevel || oldLevel >= Tolvar::SavedBounds::kMaxLevel) return;
    const int cost = Price();
    if (playerData->Money < cost) return;

    // Paused until the growth ends. The last level adds no growth, so the zone then stays paused.
    triggerZone->isPause = true;
    WeakRef<TriggerBuyAnimal> self(this);
    Sequence away = Tween::NewSequence();
    // Runs 0.6 s later, when the level below has already been raised, so the labels show the next
    // purchase.
    away.Append(Tween::Scale(pad, 0.0f, kScaleSeconds).OnComplete([self] {
        if (TriggerBuyAnimal* p = self.get()) p->RefreshPad();
    }));

    playerData->Money -= cost;
    const std::string kind = ToString(zooType);
    const int newLevel = oldLevel + 1;
    if (oldLevel != 0) Analytics::TrackDesignEvent("upgrade_" + kind + "_lvl" + std::to_string(newLevel), 0.0f);
    else Analytics::TrackDesignEvent("buy_" + kind, 0.0f);
    // Must precede the events: the zoo and the animal's label read the new level from the saved
    // record.
    zooConfiguration->level = newLevel;
    if (playerData->CurrentFishLevel < newLevel) playerData->CurrentFishLevel = newLevel;

    EventBus::RaiseEvent<IUpdateFishLevel>(&IUpdateFishLevel::UpdateLevel);
    EventBus::RaiseEvent<IUpdateMoney>(&IUpdateMoney::MoneyUpdated);
    const ZooType bought = zooType;
    EventBus::RaiseEvent<IBuyZoo>([bought](IBuyZoo& s) { s.UpdateZoo(bought); });
    VibrationSystem::PlayVibration();
    Audio::Play(SoundId::Purchase);

    if (newLevel < maxLevel) {
        away.Append(Tween::Scale(pad, s0, kScaleSeconds).OnComplete([self] {
            if (TriggerBuyAnimal* p = self.get()) p->triggerZone->isPause = false;
        }));
    }
    // Saved last, so that money, animal level and fish level go into the same save.
    Tolvar::Bootstrap::InScene("TriggerBuyAnimal's purchase").SaveGame();
}

void TriggerBuyAnimal::RefreshPad() {
    triggerZone->currentValue = 0.0f;
    price->SetText(Price());
    ShowUpgradeText();
    if (zooConfiguration->level >= maxLevel) price->SetText("MAX");
}
