#pragma once
#include <memory>

#include "platform/event/event.h"
#include "state_machine/state_condition.h"

namespace StateMachine {

class State;

class IStateTransition {
public:
    virtual ~IStateTransition() = default;
    virtual void InitializeCondition() = 0;
    virtual void DeInitializeCondition() = 0;
    virtual State* StateTo() const = 0;
    virtual StateCondition* Condition() const = 0;
};

/// A target state and the condition that sends the machine there. The transition owns its
/// condition; the target state belongs to whoever built the machine.
class StateTransition final : public IStateTransition {
public:
    StateTransition(State* state, std::unique_ptr<StateCondition> stateConditionCondition);

    void InitializeCondition() override;
    /// Resets the condition, then raises transitionDeInitialized.
    void DeInitializeCondition() override;
    State* StateTo() const override { return _stateTo; }
    StateCondition* Condition() const override { return _condition.get(); }

    /// Raised each time the transition is de-initialised (its state was left).
    Event<> transitionDeInitialized;

private:
    State* _stateTo;
    std::unique_ptr<StateCondition> _condition;
};

}  // namespace StateMachine
