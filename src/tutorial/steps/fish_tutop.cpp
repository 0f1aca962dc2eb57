/*
 * Checks the fish stack each frame and completes the step once an item can be taken from it,
 * raising the same hint event at both ends.
 */
#include "tutorial/steps/fish_tutop.h"

#include <stdexcept>

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "fishing/stack_component.h"
#include "tutorial/steps/buy_animal_state_configuration.h"
#include "tutorial/steps/tutorial_scene.h"

void FishTutop::OnBegin() {
    buyAnimalStateConfiguration = &FindBuyAnimalStateConfiguration();
    // Checked once here because OnUpdate dereferences the stack without a test of its own.
    if (!buyAnimalStateConfiguration->FishStack())
        throw std::logic_error("FishTutop needs the fish stack in the BuyAnimalStateConfiguration");
    EventBusSystem::EventBus::RaiseEvent<IFishTutorial>(&IFishTutorial::ShowFish);
}

void FishTutop::OnUpdate() {
    if (buyAnimalStateConfiguration && buyAnimalStateConfiguration->FishStack()->IsCanBeReduce()) Complete();
}

void FishTutop::OnComplete() {
    ReportTutorialStep(3, "fishing");
    EventBusSystem::EventBus::RaiseEvent<IFishTutorial>(&IFishTutorial::ShowFish);
}
