#pragma once
#include <memory>
#include <utility>

#include "state_machine/conditions/func_condition.h"
#include "state_machine/state_transition.h"

namespace StateMachine {

/// A transition to `to`, taken whenever `predicate` holds (asked afresh at each test).
template <class Predicate>
std::shared_ptr<StateTransition> When(State& to, Predicate predicate) {
    return std::make_shared<StateTransition>(&to, std::make_unique<Conditions::FuncCondition>(std::move(predicate)));
}

}  // namespace StateMachine
