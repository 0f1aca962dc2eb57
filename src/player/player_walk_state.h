#pragma once
#include "player/player_state_machine_configuration.h"
#include "state_machine/state.h"

class Joystick;
class PlayerAnimatorController;

/// The character walking on land. The stick moves him in world axes (stick x to world x, stick y
/// to world z) at the walking speed scaled by the deflection, through his physics body so that
/// solid colliders stop him; he faces where he goes. The walk blend follows the deflection at no
/// more than one unit per second.
class PlayerWalkState final : public StateMachine::State {
public:
    PlayerWalkState(PlayerAnimatorController* playerAnimatorController,
                    const PlayerStateMachineConfiguration& playerStateMachineConfiguration, Joystick* joystick);

    void OnStateEnter() override;
    void OnStateExit() override;
    void Tick() override { UpdateAnimation(); }
    void FixedTick() override { Move(); }

    /// The blend value last sent to WalkFloat.
    float CurrentWalkAnimationValue() const { return currentWalkAnimationValue; }

private:
    void Move();
    void UpdateAnimation();

    PlayerAnimatorController* playerAnimatorController;
    PlayerStateMachineConfiguration playerStateMachineConfiguration;
    Joystick* joystick;
    float currentWalkAnimationValue = 0.0f;
    float walkAnimationValue = 0.0f;
};
