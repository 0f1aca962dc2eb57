/*
 * Tick spends a countdown while the function holds and latches a flag, which is all the test
 * reads.
 */
#include "state_machine/conditions/temporary_and_func_condition.h"

#include <utility>

#include "platform/time/time.h"

namespace StateMachine::Conditions {

TemporaryAndFuncCondition::TemporaryAndFuncCondition(std::function<bool()> func, float time)
    : _func(std::move(func)), _time(time), _currentTime(time) {}

void TemporaryAndFuncCondition::Tick() {
    if (_func()) {
        _currentTime -= Time::deltaTime();
        if (_currentTime < 0) _isTimeIsUp = true;
    } else {
        // Refills the countdown but leaves the flag alone, so a condition already satisfied stays
        // so.
        _currentTime = _time;
    }
}

void TemporaryAndFuncCondition::DeInitializeCondition() {
    _isTimeIsUp = false;
    _currentTime = _time;
}

}  // namespace StateMachine::Conditions
