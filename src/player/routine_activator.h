#pragma once
#include "platform/routine/routine.h"

/// Runs a timed routine for an object that is not a scene component itself (the transfer states),
/// on a component that lives as long as the caller needs it. The routine stops with that component.
class IRoutineActivator {
public:
    virtual ~IRoutineActivator() = default;
    virtual void ActivateRoutine(Routine routine) = 0;
};
