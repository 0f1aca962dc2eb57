/*
 * Runs two countdowns in sequence inside Tick: the first advances only while the function holds,
 * the second regardless of it, and only the end of the second satisfies the condition.
 */
#include "state_machine/conditions/temporary_and_func_condition_with_getting_ready_to_leave.h"

#include <utility>

#include "platform/time/time.h"

namespace StateMachine::Conditions {

TemporaryAndFuncConditionWithGettingReadyToLeave::TemporaryAndFuncConditionWithGettingReadyToLeave(
    std::function<bool()> func, IPreparedForExit* preparedForExit, float time, float timeToLeave)
    : _func(std::move(func)),
      _timeToLeave(timeToLeave),
      _timeToFunc(time),
      _preparedForExit(preparedForExit),
      _currentFuncTime(time),
      _currentLeaveTime(timeToLeave) {}

void TemporaryAndFuncConditionWithGettingReadyToLeave::Tick() {
    const float delta = Time::deltaTime();
    if (!_isTimeIsUp) {
        if (!_func()) {
            _currentFuncTime = _timeToFunc;
            return;
        }
        _currentFuncTime -= delta;
        if (_currentFuncTime >= 0) return;
        if (_preparedForExit) _preparedForExit->GettingReadyToLeave();
        _isTimeIsUp = true;
        // The tick that ends the first phase is already the first of the second.
    }
    _currentFuncTime = _timeToFunc;
    // With time 1, timeToLeave 0.5 and ticks of 0.4, the third true tick takes the first countdown
    // to -0.2 and this one to 0.1; the fourth tick takes it to -0.3 and the condition holds.
    _currentLeaveTime -= delta;
    if (_currentLeaveTime < 0) _isReadyToLeave = true;
}

void TemporaryAndFuncConditionWithGettingReadyToLeave::DeInitializeCondition() {
    // Clearing this flag also lets the owner be told again during the next stay.
    _isTimeIsUp = false;
    _isReadyToLeave = false;
    _currentFuncTime = _timeToFunc;
    _currentLeaveTime = _timeToLeave;
}

}  // namespace StateMachine::Conditions
