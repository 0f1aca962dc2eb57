/*
 * Drives a rigidbody towards a followed transform while the Walk animation flag is set. Tick
 * measures the offset and the slowdown once per frame; FixedTick reuses both for its physics steps
 * but takes a fresh bearing for the turn. The speed builds up across steps and is cleared on exit.
 */
#include "zoo/walk_animal_state.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "zoo/animal_animator_controller.h"
#include "zoo/animal_motion.h"

WalkAnimalState::WalkAnimalState(AnimalAnimatorController* animatorController,
                                 const AnimalStateMachineConfiguration& animalStateMachineConfiguration,
                                 Transform* lookingPosition)
    : animatorController(animatorController),
      animalStateMachineConfiguration(animalStateMachineConfiguration),
      lookingPosition(lookingPosition) {}

void WalkAnimalState::OnStateEnter() { animatorController->SetAnimationValue(AnimalAnimationType::Walk, true); }

void WalkAnimalState::OnStateExit() {
    currentSpeed = 0.0f;
    animatorController->SetAnimationValue(AnimalAnimationType::Walk, false);
}

void WalkAnimalState::Tick() {
    direction = lookingPosition->position() - animalStateMachineConfiguration.AnimalRb()->transform().position();
    const float d = direction.magnitude();
    delta = d > kSlowingDistance ? 0.0f : d;
}

void WalkAnimalState::FixedTick() {
    const float t = Time::deltaTime();  // inside the physics step: the step length
    const AnimalConfiguration& conf = *animalStateMachineConfiguration.AnimalConfiguration();
    Rigidbody& rb = *animalStateMachineConfiguration.AnimalRb();
    Transform& body = rb.transform();

    currentSpeed = AnimalMotion::Accelerate(currentSpeed, conf, t);
    const Vector3 position = body.position();
    AnimalMotion::TurnTowards(body, lookingPosition->position() - position, conf, t);
    // currentSpeed is already a distance per step, so only delta is multiplied by t. At speed
    // 0.05, distance 2.5 and a 0.02 s step, the two cancel: 0.05 - 2.5 * 0.02 = 0.
    const float step = currentSpeed - delta * t;
    rb.MovePosition(position + direction.normalized() * step);
}
