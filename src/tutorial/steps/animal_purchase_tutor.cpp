/*
 * Finishes the animal steps from bus events rather than by polling. OnBegin aims the pointer and
 * subscribes; a later UpdateZoo calls Complete(), which runs the subclass's OnComplete and,
 * through it, the base one, before CompleteEvent moves the tutorial on.
 */
#include "tutorial/steps/animal_purchase_tutor.h"

#include <string>
#include <typeinfo>

#include "events/event_bus.h"
#include "framework/bootstrap.h"
#include "framework/type_name.h"
#include "platform/log/log.h"
#include "platform/services/analytics.h"
#include "tutorial/steps/buy_animal_state_configuration.h"
#include "tutorial/steps/tutorial_scene.h"
#include "zones/window_quest_pointer.h"

void AnimalPurchaseTutor::OnBegin() {
    windowQuestPointer = &FindQuestPointer();
    buyAnimalStateConfiguration = &FindBuyAnimalStateConfiguration();
    windowQuestPointer->SetTarget(buyAnimalStateConfiguration->PositionDrade(), true);
    EventBusSystem::EventBus::Subscribe(this);
}

void AnimalPurchaseTutor::UpdateZoo(ZooType) {
    Log::Info(Tolvar::ShortClassName(typeid(*this)) + " isBuy " + (isBuy ? "True" : "False"));
    // isBuy turns true inside Complete(), before CompleteEvent is raised, so later events on the
    // lasting subscription only log.
    if (!isBuy) Complete();
}

void AnimalPurchaseTutor::OnComplete() {
    if (windowQuestPointer) windowQuestPointer->SetTarget(nullptr, true);
    isBuy = true;
}

void BuyAnimalState::OnUpdate() {
    if (isInitialiazed) return;
    if (Tolvar::Bootstrap::Started()) isInitialiazed = true;
}

void BuyAnimalState::OnComplete() {
    // A purchase made before OnUpdate has seen the framework started still finishes the step, but
    // sends neither report.
    if (isInitialiazed) {
        Analytics::TrackDesignEvent("tutorial_started", 0.0f);
        ReportTutorialStep(1, "buy_animal");
    }
    AnimalPurchaseTutor::OnComplete();
}

void UpgradeAnimalState::OnComplete() {
    ReportTutorialStep(5, "upgrade_animal");
    Analytics::TrackDesignEvent("tutorial_completed", 0.0f);
    AnimalPurchaseTutor::OnComplete();
}
