/*
 * Computes one physics step of an animal's speed and turn, keeping no state between calls.
 */
#include "zoo/animal_motion.h"

#include "platform/scene/transform.h"
#include "zoo/animal_configuration.h"

namespace AnimalMotion {

float Accelerate(float currentSpeed, const AnimalConfiguration& conf, float t) {
    // With t = 0.02 each step adds 0.004, so reaching 0.1 from rest takes about 25 steps.
    const float next = currentSpeed + kAcceleration * t;
    return next > conf.Speed() ? conf.Speed() : next;
}

void TurnTowards(Transform& body, Vector3 towards, const AnimalConfiguration& conf, float t) {
    const Quaternion wanted = Quaternion::LookRotation(towards);
    // Speed 6 and t = 0.02 cover 0.12 of the turn.
    const Quaternion turned = Quaternion::Lerp(body.rotation(), wanted, conf.SpeedRotation() * t);
    body.SetRotation(Quaternion::Euler(0.0f, turned.eulerAngles().y, 0.0f));
}

}  // namespace AnimalMotion
