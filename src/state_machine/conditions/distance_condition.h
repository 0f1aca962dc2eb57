#pragma once
#include "state_machine/state_condition.h"

class Transform;

namespace StateMachine::Conditions {

/// Holds while the two scene objects are strictly closer than maxDistance (world positions).
/// The targets are not owned; they must outlive the condition.
class DistanceCondition final : public StateCondition {
public:
    DistanceCondition(Transform* firstTarget, Transform* secondTarget, float maxDistance);
    bool IsConditionSatisfied() override;

private:
    Transform* const _firstTarget;
    Transform* const _secondTarget;
    const float _maxDistance;
};

}  // namespace StateMachine::Conditions
