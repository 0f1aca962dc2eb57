/*
 * Moves an animal towards a hunted fish, or towards a random point near the followed transform
 * when it has no live target. OnStateEnter draws that point if none is held, and Goal picks
 * between the two for both the frame tick and the physics step. Leaving the state clears speed,
 * target and point, so nothing carries over to the next hunt.
 */
#include "zoo/walk_around_animal_state.h"

#include "fishing/show_fish_looker_image.h"
#include "platform/physics/rigidbody.h"
#include "platform/random/random.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "zoo/animal_animator_controller.h"
#include "zoo/animal_configuration.h"
#include "zoo/animal_motion.h"

namespace {
// The engine's approximate vector equality.
bool IsZero(Vector3 v) { return v.sqrMagnitude() < 9.9999994e-11f; }
}  // namespace

WalkAroundAnimalState::WalkAroundAnimalState(AnimalAnimatorController* animatorController,
                                             const AnimalStateMachineConfiguration& animalStateMachineConfiguration,
                                             Transform* lookingPosition, ShowFishLookerImage* showFishLookerImage)
    : animatorController(animatorController),
      animalStateMachineConfiguration(animalStateMachineConfiguration),
      lookingPosition(lookingPosition),
      showFishLookerImage(showFishLookerImage) {}

void WalkAroundAnimalState::SetTarget(Transform* target) {
    Target = target;
    showFishLookerImage->Show();
}

Vector3 WalkAroundAnimalState::Goal() const {
    // Fish are pooled and never destroyed, so a target set is a target that exists.
    if (Target && !Target->gameObject().destroyed()) return Target->position();
    return MovePosition;
}

void WalkAroundAnimalState::OnStateEnter() {
    if (IsZero(MovePosition)) {
        // Half of PlayerRadius bounds each axis: a value of 6 gives offsets from -3 to 3 on x and
        // z.
        const float half = 0.5f * animalStateMachineConfiguration.AnimalConfiguration()->PlayerRadius();
        // Drawn in separate statements because C++ leaves the evaluation order of constructor
        // arguments open, which could swap x and z.
        const float u = Random::Range(-half, half);
        const float v = Random::Range(-half, half);
        MovePosition = lookingPosition->position() + Vector3(u, 0.0f, v);
    }
    animatorController->SetAnimationValue(AnimalAnimationType::Walk, true);
}

void WalkAroundAnimalState::OnStateExit() {
    currentSpeed = 0.0f;
    animatorController->SetAnimationValue(AnimalAnimationType::Walk, false);
    // Dropped so that a later entry without SetTarget does not chase the old fish.
    Target = nullptr;
    MovePosition = Vector3::zero();
}

void WalkAroundAnimalState::Tick() {
    direction = Goal() - animalStateMachineConfiguration.AnimalRb()->transform().position();
}

void WalkAroundAnimalState::FixedTick() {
    const float t = Time::deltaTime();
    const AnimalConfiguration& conf = *animalStateMachineConfiguration.AnimalConfiguration();
    Rigidbody& rb = *animalStateMachineConfiguration.AnimalRb();
    Transform& body = rb.transform();

    currentSpeed = AnimalMotion::Accelerate(currentSpeed, conf, t);
    const Vector3 position = body.position();
    // The turn uses this step's position, while the travel below follows the direction from the
    // last Tick.
    AnimalMotion::TurnTowards(body, Goal() - position, conf, t);
    rb.MovePosition(position + direction.normalized() * currentSpeed);
}
