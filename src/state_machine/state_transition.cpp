#include "state_machine/state_transition.h"

#include <stdexcept>

namespace StateMachine {

StateTransition::StateTransition(State* state, std::unique_ptr<StateCondition> stateConditionCondition)
    : _stateTo(state), _condition(std::move(stateConditionCondition)) {
    // The machine tests the condition every tick; a missing one would only show up there.
    if (!_condition) throw std::invalid_argument("StateTransition needs a condition");
}

void StateTransition::InitializeCondition() { _condition->InitializeCondition(); }

void StateTransition::DeInitializeCondition() {
    _condition->DeInitializeCondition();
    transitionDeInitialized.Invoke();
}

}  // namespace StateMachine
