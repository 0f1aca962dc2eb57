#include "zoo/animal_to_walk_state.h"

#include "platform/random/random.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "zoo/animal_animator_controller.h"

Routine AnimalToWalkState::TransferRoutine() {
    // As in the water entry, the swim is waited for by polling its handle.
    const Vector3 water = jumpPos->position();
    // Turn on the spot: look at the water point at the body's own height.
    Tween::LookAt(*animal, Vector3(water.x, animal->position().y, water.z), 0.3f);
    const TweenHandle swim = Tween::Move(*animal, water, Random::Range(kMinSwimSeconds, kMaxSwimSeconds));
    while (swim.IsActive()) co_await NextFrame();

    const Vector3 edge = toJumpPos->position();
    Tween::LookAt(*animal, edge, 0.3f);
    animatorController->SetAnimationValue(AnimalAnimationType::Jump);
    Tween::Jump(*animal, edge, kJumpHeight, 1, kJumpSeconds);
    co_await WaitSeconds(kJumpSeconds);

    effect->SetActive(false);
    animatorController->SetAnimationValue(AnimalAnimationType::Walk, true);
    const Vector3 land = endPos->position();
    Tween::LookAt(*animal, land, kWalkOnSeconds);
    Tween::Move(*animal, land, kWalkOnSeconds);
    co_await WaitSeconds(kWalkOnSeconds);

    animatorController->SetAnimationValue(AnimalAnimationType::Walk, false);
    isReadyToLeave = true;
}
