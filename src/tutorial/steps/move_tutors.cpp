/*
 * Implements walking to a place once for three steps that differ only in place, reported id and
 * path. The base class keeps a pointer to a configuration getter; OnBegin resolves it to a target,
 * OnUpdate compares the player's position with that target, and OnComplete clears the quest
 * pointer and reports.
 */
#include "tutorial/steps/move_tutors.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "framework/type_name.h"
#include "tutorial/steps/buy_animal_state_configuration.h"
#include "tutorial/steps/tutorial_scene.h"
#include "zones/window_quest_pointer.h"

MoveToWaterTutor::MoveToWaterTutor() : MoveToPlaceTutor(&BuyAnimalStateConfiguration::PositionToWater, 2, "transfer_to_boat") {}
MoveToWalkTutor::MoveToWalkTutor() : MoveToPlaceTutor(&BuyAnimalStateConfiguration::PositionToWalk, 4, "transition_to_land") {}
MoveToShopTutor::MoveToShopTutor() : MoveToPlaceTutor(&BuyAnimalStateConfiguration::PositionToShop, 4, "sell_fish") {}

void MoveToPlaceTutor::OnBegin() {
    windowQuestPointer = &FindQuestPointer();
    buyAnimalStateConfiguration = &FindBuyAnimalStateConfiguration();
    // The constructor only chooses the getter; it is called here because the configuration is
    // looked up when the step begins.
    target_ = (buyAnimalStateConfiguration->*place_)();
    player_ = buyAnimalStateConfiguration->Player();
    // Tested before SetTarget, so a missing place throws without changing the quest pointer's
    // target.
    if (!target_ || !player_)
        throw std::logic_error(Tolvar::ShortClassName(typeid(*this)) +
                               " needs the player and its place in the BuyAnimalStateConfiguration");
    windowQuestPointer->SetTarget(target_, true);
}

void MoveToPlaceTutor::OnUpdate() {
    if (target_ && player_ && IsPlayerAt(*player_, *target_)) Complete();
}

void MoveToPlaceTutor::OnComplete() {
    windowQuestPointer->SetTarget(nullptr, true);
    ReportTutorialStep(id_, path_);
}
