#pragma once
#include "state_machine/state.h"

class AnimalAnimatorController;

/// Standing still, on land or in the water: only the Idle flag.
class IdleAnimalState final : public StateMachine::State {
public:
    explicit IdleAnimalState(AnimalAnimatorController* animatorController) : animatorController(animatorController) {}

    void OnStateEnter() override;
    void OnStateExit() override;

private:
    AnimalAnimatorController* animatorController;
};
