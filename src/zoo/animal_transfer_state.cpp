/*
 * Holds the pointers both water crossings use without owning them, and on each entry hands a fresh
 * routine from the derived class to the activator, which runs it outside the state.
 */
#include "zoo/animal_transfer_state.h"

#include "player/routine_activator.h"

AnimalTransferState::AnimalTransferState(Transform* animal, Transform* jumpPos, Transform* toJumpPos,
                                         AnimalAnimatorController* animatorController,
                                         IRoutineActivator* routineActivator, SceneObject* effect)
    : animal(animal),
      jumpPos(jumpPos),
      toJumpPos(toJumpPos),
      animatorController(animatorController),
      routineActivator(routineActivator),
      effect(effect) {}

void AnimalTransferState::OnStateEnter() { routineActivator->ActivateRoutine(TransferRoutine()); }
