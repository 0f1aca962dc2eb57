/*
 * Compares two positions read afresh at each test, so it needs no tick or reset and stops holding
 * as soon as the objects part.
 */
#include "state_machine/conditions/distance_condition.h"

#include "platform/scene/transform.h"

namespace StateMachine::Conditions {

DistanceCondition::DistanceCondition(Transform* firstTarget, Transform* secondTarget, float maxDistance)
    : _firstTarget(firstTarget), _secondTarget(secondTarget), _maxDistance(maxDistance) {}

bool DistanceCondition::IsConditionSatisfied() {
    return Vector3::Distance(_firstTarget->position(), _secondTarget->position()) < _maxDistance;
}

}  // namespace StateMachine::Conditions
