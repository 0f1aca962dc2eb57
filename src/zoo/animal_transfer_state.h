#pragma once
#include "platform/routine/routine.h"
#include "state_machine/state.h"

class AnimalAnimatorController;
class IRoutineActivator;
class SceneObject;
class Transform;

/// What walking into the water and coming out of it share: one scripted timed routine, started on
/// entry through the animal's component, and isReadyToLeave once it has ended.
///
/// Nothing stops the routine when the state is left (a hunt may interrupt it): it goes on moving
/// the body and still sets the flag at its end. The flag is cleared only on exit, so a flag set
/// after an early exit lets the next visit leave on its first tick.
class AnimalTransferState : public StateMachine::State {
public:
    /// The routine has ended.
    bool isReadyToLeave = false;

    void OnStateEnter() override;
    void OnStateExit() override { isReadyToLeave = false; }

protected:
    AnimalTransferState(Transform* animal, Transform* jumpPos, Transform* toJumpPos,
                        AnimalAnimatorController* animatorController, IRoutineActivator* routineActivator,
                        SceneObject* effect);

    virtual Routine TransferRoutine() = 0;

    /// The body.
    Transform* animal;
    /// The point moved to before the jump.
    Transform* jumpPos;
    /// The point jumped to.
    Transform* toJumpPos;
    AnimalAnimatorController* animatorController;
    IRoutineActivator* routineActivator;
    /// The swimming effect, on while in the water.
    SceneObject* effect;
};
