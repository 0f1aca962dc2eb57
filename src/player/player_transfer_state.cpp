/*
 * Starts the scripted sequence of the derived state on entry and keeps the references which that
 * sequence works on.
 */
#include "player/player_transfer_state.h"

#include "player/routine_activator.h"

PlayerTransferState::PlayerTransferState(PlayerConfiguration* shipConfiguration,
                                         PlayerAnimatorController* playerAnimatorController, Transform* movePos,
                                         Transform* toJumpPos, IRoutineActivator* routineActivator, Transform* player,
                                         Transform* ship)
    : shipConfiguration(shipConfiguration),
      playerAnimatorController(playerAnimatorController),
      movePos(movePos),
      toJumpPos(toJumpPos),
      routineActivator(routineActivator),
      player(player),
      ship(ship) {}

void PlayerTransferState::OnStateEnter() {
    // Cleared before the routine starts, since the machine takes true as the end of the transfer
    // and the last run may have left it set.
    IsReadyToLeave = false;
    routineActivator->ActivateRoutine(TransferRoutine());
}
