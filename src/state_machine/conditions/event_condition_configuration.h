#pragma once
#include "platform/event/event.h"

namespace StateMachine::Conditions {

/// A hook a condition's owner can raise by hand (not a StateCondition itself).
class EventConditionConfiguration {
public:
    Event<> action;
    void Invoke() { action.Invoke(); }
};

}  // namespace StateMachine::Conditions
