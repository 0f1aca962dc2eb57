#pragma once
#include <functional>

#include "state_machine/conditions/prepared_for_exit.h"
#include "state_machine/state_condition.h"

namespace StateMachine::Conditions {

/// Two phases. First the function must hold on consecutive ticks for longer than `time`; then the
/// owner is told GettingReadyToLeave() (once per stay) and, whatever the function says from then
/// on, the condition holds once more than `timeToLeave` has passed (counting the tick that ended
/// the first phase).
class TemporaryAndFuncConditionWithGettingReadyToLeave final : public StateCondition {
public:
    /// `preparedForExit` is not owned; it must outlive the condition.
    TemporaryAndFuncConditionWithGettingReadyToLeave(std::function<bool()> func, IPreparedForExit* preparedForExit,
                                                     float time, float timeToLeave);
    bool IsConditionSatisfied() override { return _isReadyToLeave; }
    void Tick() override;
    void DeInitializeCondition() override;

private:
    const std::function<bool()> _func;
    const float _timeToLeave;
    const float _timeToFunc;
    IPreparedForExit* const _preparedForExit;
    float _currentFuncTime;
    float _currentLeaveTime;
    bool _isTimeIsUp = false;
    bool _isReadyToLeave = false;
};

}  // namespace StateMachine::Conditions
