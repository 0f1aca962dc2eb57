#pragma once
// What the two moving states share: the speed ramp and the turn that keeps the animal upright.
#include "platform/math/math.h"

class AnimalConfiguration;
class Transform;

namespace AnimalMotion {
/// Displacement per physics step gained per second of physics time.
inline constexpr float kAcceleration = 0.2f;

/// `currentSpeed` one physics step of length `t` later: +0.2 x t, capped at the animal's speed.
float Accelerate(float currentSpeed, const AnimalConfiguration& conf, float t);

/// Turns `body` part of the way towards looking along `towards` (factor speedRotation x t), then
/// keeps only the heading about the world vertical, so the animal never pitches or rolls.
void TurnTowards(Transform& body, Vector3 towards, const AnimalConfiguration& conf, float t);
}  // namespace AnimalMotion
