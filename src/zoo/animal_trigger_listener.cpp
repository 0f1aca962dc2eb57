/*
 * Drives an animal's fish search and level label from the saved zoo records. Boarding copies the
 * saved level into a field and starts the search loop, which measures fish against that copy. A
 * purchase refreshes only the label, so a level gained during a search counts from the next
 * boarding. The loop and the delayed first label both run as routines of this component, which is
 * why one stop call ends both.
 */
#include "zoo/animal_trigger_listener.h"

#include <cstdio>

#include "events/event_bus.h"
#include "fishing/fish_component.h"
#include "fishing/level_zoo_controller.h"
#include "fishing/stackable_item.h"
#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "platform/physics/physics.h"
#include "platform/random/random.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "zoo/animal_state_machine_component.h"

using EventBusSystem::EventBus;

namespace {
// Room for the fish a search sphere usually holds; a crowded sphere grows the buffers once.
constexpr size_t kExpectedFound = 64;

// Null until the game has started and its progress holds zoo records; callers then do nothing. The
// pointer leads into the live progress, so it is fetched for each use and not kept.
std::vector<ZooConfigurationSave>* SavedAnimals() {
    const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Started();
    Tolvar::PlayerData* data = game ? game->PlayerData() : nullptr;
    if (!data || !data->ZooConfigurations) return nullptr;
    return &*data->ZooConfigurations;
}
}  // namespace

void AnimalTriggerListener::Awake() {
    found.reserve(kExpectedFound);
    catchable.reserve(kExpectedFound);
}

void AnimalTriggerListener::Start() {
    EventBus::Subscribe(this);
    StartRoutine(Initialization());
}

void AnimalTriggerListener::ShowLevel(int value) {
    // The label shows the bare number.
    char digits[16];
    // The longest 32-bit value takes 11 characters, so the text is never cut and n is its true
    // length.
    const int n = std::snprintf(digits, sizeof(digits), "%d", value);
    levelZooController->Show(std::string_view(digits, static_cast<size_t>(n)));
}

Routine AnimalTriggerListener::Initialization() {
    co_await WaitSeconds(kInitializationDelay);
    std::vector<ZooConfigurationSave>* animals = SavedAnimals();
    if (!animals) co_return;
    for (const ZooConfigurationSave& saved : *animals) {
        if (saved.zooType != zooType) continue;
        if (saved.level != 0) ShowLevel(saved.level);
        else levelZooController->Hide();
    }
}

void AnimalTriggerListener::ToShip() {
    std::vector<ZooConfigurationSave>* animals = SavedAnimals();
    if (!animals) return;
    for (const ZooConfigurationSave& saved : *animals) {
        // Level 0 means not bought: no search starts and the field keeps its earlier value.
        if (saved.zooType != zooType || saved.level == 0) continue;
        level = saved.level;
        ShowLevel(level);
        StartRoutine(StartLooking());
    }
}

void AnimalTriggerListener::ToWalk() { StopAllRoutines(); }

void AnimalTriggerListener::UpdateZoo(ZooType bought) {
    if (bought != zooType) return;
    Tween::ShakeScale(transform(), 0.3f, 0.5f, 10, 90.0f, true);
    Transform* self = &transform();
    EventBus::RaiseEvent<ISpawnEffect>([self](ISpawnEffect& s) { s.SpawnEffect(EffectType::EnemyLevelUp, *self, false); });
    std::vector<ZooConfigurationSave>* animals = SavedAnimals();
    if (!animals) return;
    for (const ZooConfigurationSave& saved : *animals)
        if (saved.zooType == zooType) ShowLevel(saved.level);
}

Routine AnimalTriggerListener::StartLooking() {
    while (true) {
        // Waiting comes first, so the first search runs 0.3 s after boarding.
        co_await WaitSeconds(kLookingPeriod);
        Looking();
    }
}

void AnimalTriggerListener::Looking() {
    Physics::OverlapSphere(lookingTarget->position(), radius, layerMask, found);
    catchable.clear();
    for (Collider* collider : found) {
        FishComponent* fish = collider->gameObject().GetComponent<FishComponent>();
        if (!fish) continue;
        const StackableItem* item = fish->StackableItem();
        if (item && item->IsItemSelected()) continue;
        // An animal of level 2 may take a fish that needs 2, but not one that needs 3.
        if (fish->IsEating() || level < fish->NeedLevel) continue;
        catchable.push_back(fish);
    }
    if (catchable.empty()) return;
    // The return on an empty list above guarantees that there is an element to draw.
    FishComponent* chosen = catchable[static_cast<size_t>(Random::Range(0, static_cast<int>(catchable.size())))];
    animalStateMachineComponent->SetTarget(chosen);
}
