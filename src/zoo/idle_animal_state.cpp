/*
 * Raises the Idle animation flag on entry and lowers it on exit; moves nothing.
 */
#include "zoo/idle_animal_state.h"

#include "zoo/animal_animator_controller.h"

void IdleAnimalState::OnStateEnter() { animatorController->SetAnimationValue(AnimalAnimationType::Idle, true); }

void IdleAnimalState::OnStateExit() { animatorController->SetAnimationValue(AnimalAnimationType::Idle, false); }
