#pragma once
#include "platform/math/vector.h"
#include "state_machine/state.h"
#include "zoo/animal_state_machine_configuration.h"

class AnimalAnimatorController;
class Transform;

/// Following a point: the player's point on land, the boat's swim point in the water.
///
/// currentSpeed is a displacement per physics step that grows from 0 on every entry. Within 3.0 of
/// the point each step is shortened by distance x step time, so an animal that enters close by
/// first backs off (the step is negative) until its speed has built up, then comes in and slows
/// as it nears the point. The machine stops it by leaving the state (inside 2.0).
class WalkAnimalState final : public StateMachine::State {
public:
    /// Inside this distance the step is shortened.
    static constexpr float kSlowingDistance = 3.0f;

    WalkAnimalState(AnimalAnimatorController* animatorController,
                    const AnimalStateMachineConfiguration& animalStateMachineConfiguration, Transform* lookingPosition);

    void OnStateEnter() override;
    void OnStateExit() override;
    /// Measures the way to the point; the physics steps of the next frame use it.
    void Tick() override;
    /// Accelerates, turns and moves the body.
    void FixedTick() override;

    Transform* LookingPosition() const { return lookingPosition; }
    float CurrentSpeed() const { return currentSpeed; }
    float Delta() const { return delta; }

private:
    AnimalAnimatorController* animatorController;
    AnimalStateMachineConfiguration animalStateMachineConfiguration;
    Transform* lookingPosition;
    /// From the body to the point, as the last frame tick measured it.
    Vector3 direction{};
    float currentSpeed = 0.0f;
    /// The distance to the point when within kSlowingDistance, else 0.
    float delta = 0.0f;
};
