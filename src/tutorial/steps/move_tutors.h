#pragma once
#include "tutorial/engine/tutorial_step.h"

class BuyAnimalStateConfiguration;
class Transform;
class WindowQuestPointer;

/// Base of the steps that send the player somewhere: the quest pointer points at the place, and
/// the step finishes on the first frame the player's character is closer than 2 units to it
/// (already standing there means the first frame). It then clears the pointer and reports its id.
class MoveToPlaceTutor : public Snippets::Tutorial::TutorialStep {
public:
    void OnUpdate() override;

protected:
    using Place = Transform* (BuyAnimalStateConfiguration::*)() const;
    MoveToPlaceTutor(Place place, int id, const char* path) : place_(place), id_(id), path_(path) {}

    void OnBegin() override;
    void OnComplete() override;

    WindowQuestPointer* windowQuestPointer = nullptr;
    BuyAnimalStateConfiguration* buyAnimalStateConfiguration = nullptr;

private:
    Place place_;
    int id_;
    const char* path_;
    Transform* target_ = nullptr;
    Transform* player_ = nullptr;
};

/// To the shore point where the boat is boarded: step 2, "transfer_to_boat".
class MoveToWaterTutor final : public MoveToPlaceTutor {
public:
    MoveToWaterTutor();
};

/// Back to the landing point: step 4, "transition_to_land".
class MoveToWalkTutor final : public MoveToPlaceTutor {
public:
    MoveToWalkTutor();
};

/// To the fish shop. It reports id 4 as well (path "sell_fish"), so of the two steps with id 4
/// only the one that finishes first is ever reported.
class MoveToShopTutor final : public MoveToPlaceTutor {
public:
    MoveToShopTutor();
};
