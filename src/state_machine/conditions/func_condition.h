#pragma once
#include <functional>
#include <utility>

#include "state_machine/state_condition.h"

namespace StateMachine::Conditions {

/// Holds whenever the function says so; asked afresh at each test.
class FuncCondition final : public StateCondition {
public:
    explicit FuncCondition(std::function<bool()> func) : _func(std::move(func)) {}
    bool IsConditionSatisfied() override { return _func(); }

private:
    const std::function<bool()> _func;
};

}  // namespace StateMachine::Conditions
