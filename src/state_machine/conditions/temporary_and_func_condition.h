#pragma once
#include <functional>

#include "state_machine/state_condition.h"

namespace StateMachine::Conditions {

/// Holds once the function has been true on consecutive ticks for longer than the duration (a
/// false tick starts the count again); then it stays satisfied until the state is left.
class TemporaryAndFuncCondition final : public StateCondition {
public:
    TemporaryAndFuncCondition(std::function<bool()> func, float time);
    bool IsConditionSatisfied() override { return _isTimeIsUp; }
    void Tick() override;
    void DeInitializeCondition() override;

private:
    const std::function<bool()> _func;
    const float _time;
    float _currentTime;  // counts down from _time while _func holds
    bool _isTimeIsUp = false;
};

}  // namespace StateMachine::Conditions
