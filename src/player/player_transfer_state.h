#pragma once
#include "platform/routine/routine.h"
#include "state_machine/state.h"

class IRoutineActivator;
class PlayerAnimatorController;
class PlayerConfiguration;
class Transform;

/// What boarding and landing share: the scripted hand-over between land and water runs as one timed
/// routine, started on entry through the routine activator, and IsReadyToLeave reports that it has
/// finished. These states have no frame or physics work of their own, so the stick does nothing
/// while they run.
class PlayerTransferState : public StateMachine::State {
public:
    /// False from the entry until the routine's last step.
    bool IsReadyToLeave = false;

    /// Public so that boarding and landing can take it over as theirs; the class itself is abstract.
    PlayerTransferState(PlayerConfiguration* shipConfiguration, PlayerAnimatorController* playerAnimatorController,
                        Transform* movePos, Transform* toJumpPos, IRoutineActivator* routineActivator,
                        Transform* player, Transform* ship);

    /// Every entry starts a fresh routine, even if an earlier one is still running.
    void OnStateEnter() override;

protected:
    virtual Routine TransferRoutine() = 0;

    PlayerConfiguration* shipConfiguration;
    PlayerAnimatorController* playerAnimatorController;
    /// The shore edge.
    Transform* movePos;
    /// Boarding: the seat. Landing: the exit point ashore.
    Transform* toJumpPos;
    IRoutineActivator* routineActivator;
    Transform* player;
    /// The boat's visible model.
    Transform* ship;
};
