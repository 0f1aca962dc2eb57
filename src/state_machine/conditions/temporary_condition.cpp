/*
 * Takes the frame time off a countdown that may run below zero until a reset refills it.
 */
#include "state_machine/conditions/temporary_condition.h"

#include "platform/time/time.h"

namespace StateMachine::Conditions {

void TemporaryCondition::Tick() { _currentTime -= Time::deltaTime(); }

}  // namespace StateMachine::Conditions
