#pragma once
#include "state_machine/state_condition.h"

namespace StateMachine::Conditions {

/// Holds once the frame time summed over the state's ticks reaches the duration.
class TemporaryCondition final : public StateCondition {
public:
    explicit TemporaryCondition(float time) : _currentTime(time), _time(time) {}
    bool IsConditionSatisfied() override { return _currentTime <= 0; }
    void Tick() override;
    void DeInitializeCondition() override { _currentTime = _time; }

private:
    float _currentTime;  // counts down from _time
    const float _time;
};

}  // namespace StateMachine::Conditions
