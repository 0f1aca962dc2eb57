/*
 * Gives a new progress its zoo records and makes the scene match the saved levels. A refresh
 * covers the whole zoo, whichever kind was bought: the first pass switches animals on or off,
 * hides the objects of other levels and collects those to show, and the second pass shows them.
 * That order lets an object shared by two levels end up visible. The player progress must be set
 * before initialisation runs.
 */
#include "zoo/zoo_initializator.h"

#include <algorithm>

#include "events/event_bus.h"
#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "platform/scene/scene_object.h"
#include "platform/services/analytics.h"
#include "platform/tween/tween.h"
#include "zoo/animal_state_machine_component.h"

namespace {
// The kinds that receive a record at level 0, not bought, in a new progress.
constexpr ZooType kAllKinds[] = {ZooType::cat, ZooType::dog, ZooType::beaver};
}  // namespace

void ZooInitializator::OnEnable() { EventBusSystem::EventBus::Subscribe(this); }

void ZooInitializator::OnDisable() { EventBusSystem::EventBus::Unsubscribe(this); }

void ZooInitializator::OnInit() {
    if (!player->ZooConfigurations || player->ZooConfigurations->empty()) {
        std::vector<ZooConfigurationSave> records;
        for (ZooType kind : kAllKinds) records.push_back({kind, 0});
        player->ZooConfigurations = std::move(records);
    }

    size_t objects = 0;
    for (const ZooConfiguration& zc : zooConfigurations)
        for (const ZooLevelConfiguration& lc : zc.ZooLevelConfigurations()) objects += lc.LevelObject().size();
    // One refresh puts each listed object in one of the two lists, so the total is room enough for
    // either while each kind has one record.
    show.reserve(objects);
    hide.reserve(objects);

    StartRoutine(CoolDownFirstPlay());
    // The kind is ignored; this call brings every animal up to date.
    UpdateZoo(ZooType::cat);
}

Routine ZooInitializator::CoolDownFirstPlay() {
    co_await WaitSeconds(kFirstPlaySeconds);
    // The flag is true once the first launch has been reported, so later sessions stop here.
    if (player->isFirstLaunch) co_return;
    player->isFirstLaunch = true;
    Tolvar::Bootstrap::InScene("ZooInitializator's first-launch report").SaveGame();
    Analytics::TrackDesignEvent("first_game_launch", 0.0f);
}

void ZooInitializator::UpdateZoo(ZooType) {
    if (!player->ZooConfigurations) return;  // a purchase heard before the records exist
    show.clear();
    hide.clear();
    for (const ZooConfiguration& zc : zooConfigurations) {
        for (const ZooConfigurationSave& saved : *player->ZooConfigurations) {
            if (saved.zooType != zc.ZooType()) continue;
            if (saved.level == 0) {
                zc.StateMachineComponent()->SetEnabled(false);
                continue;
            }
            zc.StateMachineComponent()->SetEnabled(true);
            for (const ZooLevelConfiguration& lc : zc.ZooLevelConfigurations()) {
                // A saved level of 2 shows the objects of level 2 and hides those of 1 and 3.
                if (lc.Level() == saved.level) {
                    show.insert(show.end(), lc.LevelObject().begin(), lc.LevelObject().end());
                } else {
                    for (SceneObject* o : lc.LevelObject()) {
                        hide.push_back(o);
                        o->SetActive(false);
                    }
                }
            }
        }
    }

    for (SceneObject* o : show) {
        // What is already visible stays as it is, so another animal's purchase does not replay its
        // growth.
        if (o->activeInHierarchy()) continue;
        // Also listed under another level and hidden a moment ago: it was on show already.
        const bool justHidden = std::find(hide.begin(), hide.end(), o) != hide.end();
        o->SetActive(true);
        if (justHidden) continue;
        Transform& t = o->transform();
        // Remembered before zeroing, as the size to grow back to.
        const Vector3 scale = t.localScale();
        t.SetLocalScale(Vector3::zero());
        Tween::Scale(t, scale, kGrowInSeconds);
    }
}
