#pragma once
#include "state_machine/state.h"

class PlayerAnimatorController;

/// The character standing on land: shows the idle pose, moves nothing.
class PlayerIdleState final : public StateMachine::State {
public:
    explicit PlayerIdleState(PlayerAnimatorController* playerAnimatorController);

    void OnStateEnter() override;
    void OnStateExit() override;

private:
    PlayerAnimatorController* playerAnimatorController;
};
