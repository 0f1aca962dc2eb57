#pragma once

namespace StateMachine {

/// When a transition fires. The machine ticks and then tests the conditions of the current state's
/// transitions once per Tick(), in list order, and stops at the first satisfied one; a state's
/// conditions are reset (DeInitializeCondition) when it is left.
class StateCondition {
public:
    virtual ~StateCondition() = default;
    StateCondition(const StateCondition&) = delete;
    StateCondition& operator=(const StateCondition&) = delete;

    virtual bool IsConditionSatisfied() = 0;
    virtual void Tick() {}
    virtual void InitializeCondition() {}
    virtual void DeInitializeCondition() {}

protected:
    StateCondition() = default;
};

}  // namespace StateMachine
