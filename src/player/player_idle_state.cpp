/*
 * Sets the Idle bool on entry and clears it on exit; the landing routine switches the same bool,
 * but has cleared it before this state follows.
 */
#include "player/player_idle_state.h"

#include "player/player_animator_controller.h"

PlayerIdleState::PlayerIdleState(PlayerAnimatorController* playerAnimatorController)
    : playerAnimatorController(playerAnimatorController) {}

void PlayerIdleState::OnStateEnter() { playerAnimatorController->SetAnimationValue(PlayerAnimationType::Idle, true); }

void PlayerIdleState::OnStateExit() { playerAnimatorController->SetAnimationValue(PlayerAnimationType::Idle, false); }
