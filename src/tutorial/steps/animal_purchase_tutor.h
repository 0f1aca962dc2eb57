#pragma once
#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "tutorial/engine/tutorial_step.h"

class BuyAnimalStateConfiguration;
class WindowQuestPointer;

/// Base of the two animal steps: they point at the animal purchase pad and finish on the next
/// purchase or upgrade of any animal (IBuyZoo). They subscribe when they begin and never leave
/// the bus; once completed, isBuy keeps them from completing again.
class AnimalPurchaseTutor : public Snippets::Tutorial::TutorialStep, public EventBusSystem::Subscribes<IBuyZoo> {
public:
    /// False until the step has completed.
    bool isBuy = false;

    /// IBuyZoo: logs isBuy and, while it is false, completes the step.
    void UpdateZoo(ZooType zooType) override;

protected:
    /// Points the quest pointer at the purchase pad and subscribes to the bus.
    void OnBegin() override;
    /// Clears the pointer and sets isBuy; the subclasses report before calling it.
    void OnComplete() override;

    WindowQuestPointer* windowQuestPointer = nullptr;
    BuyAnimalStateConfiguration* buyAnimalStateConfiguration = nullptr;
};

/// The first step: buy an animal. Reports "tutorial_started" and step 1 ("buy_animal"), but only
/// for a purchase made once the framework's progress record exists (isInitialiazed).
class BuyAnimalState final : public AnimalPurchaseTutor {
public:
    /// Set for good once the framework's entry object has its progress record.
    bool isInitialiazed = false;

    void OnUpdate() override;

protected:
    void OnComplete() override;
};

/// The last step: upgrade an animal. Reports step 5 ("upgrade_animal") and "tutorial_completed".
class UpgradeAnimalState final : public AnimalPurchaseTutor {
public:
    void OnUpdate() override {}

protected:
    void OnComplete() override;
};
