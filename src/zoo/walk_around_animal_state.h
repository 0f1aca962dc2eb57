#pragma once
#include "platform/math/vector.h"
#include "state_machine/state.h"
#include "zoo/animal_state_machine_configuration.h"

class AnimalAnimatorController;
class ShowFishLookerImage;
class Transform;

/// Hunting: the animal swims straight at its target fish at the ramping speed, with no slowing;
/// the machine moves on to the catch once the fish is closer than 3.0. Without a target it heads
/// for a fallback goal drawn round the player's point on entry.
class WalkAroundAnimalState final : public StateMachine::State {
public:
    WalkAroundAnimalState(AnimalAnimatorController* animatorController,
                          const AnimalStateMachineConfiguration& animalStateMachineConfiguration,
                          Transform* lookingPosition, ShowFishLookerImage* showFishLookerImage);

    /// Takes the fish to hunt and pops up the marker. Called just before the machine enters.
    void SetTarget(Transform* target);

    void OnStateEnter() override;
    void OnStateExit() override;
    void Tick() override;
    void FixedTick() override;

    /// The fallback goal; zero means none has been drawn.
    Vector3 MovePosition{};
    /// The hunted fish, or none.
    Transform* Target = nullptr;

    float CurrentSpeed() const { return currentSpeed; }
    /// Where the animal is heading now: the target while one is set, else the fallback goal.
    Vector3 Goal() const;

private:
    AnimalAnimatorController* animatorController;
    AnimalStateMachineConfiguration animalStateMachineConfiguration;
    Transform* lookingPosition;
    ShowFishLookerImage* showFishLookerImage;
    Vector3 direction{};
    float currentSpeed = 0.0f;
};
