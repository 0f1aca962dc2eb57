/*
 * Drives one current state: each Tick polls that state's transitions and either hands over through
 * SetState or ticks the state. The constructor enters its first state through SetState too, with
 * no old state to leave.
 */
#include "state_machine/state_machine.h"

#include <stdexcept>

namespace StateMachine {

StateMachine::StateMachine(State* state) { SetState(state); }

void StateMachine::SetState(State* state) {
    // Refused before anything runs, so a bad target leaves the machine in its current state.
    if (!state) throw std::invalid_argument("StateMachine.SetState: no state");
    if (_currentState) {
        _currentState->OnStateExit();
        _currentState->DeInitializeTransitions();
    }
    // Assigned before OnStateEnter, so CurrentState() already gives the new state inside that
    // hook.
    _currentState = state;
    _currentState->OnStateEnter();
    _currentState->InitializeTransitions();
}

void StateMachine::Tick() {
    const auto& transitions = _currentState->Transitions();
    for (size_t i = 0; i < transitions.size(); ++i) {
        IStateTransition& transition = *transitions[i];
        StateCondition& condition = *transition.Condition();
        condition.Tick();
        if (condition.IsConditionSatisfied()) {
            SetState(transition.StateTo());
            // Leaves at once, since the list being walked belongs to the state just left.
            return;
        }
    }
    _currentState->Tick();
}

void StateMachine::FixedTick() { _currentState->FixedTick(); }

}  // namespace StateMachine
