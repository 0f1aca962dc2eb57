#include "zoo/animal_to_water_state.h"

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "platform/random/random.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "zoo/animal_animator_controller.h"

Routine AnimalToWaterState::TransferRoutine() {
    // The walk is waited for by polling its handle, not through a completion callback: the tween
    // outlives this routine's frame (which dies with the animal's component), and a callback would
    // write into a frame that may be gone.
    animatorController->SetAnimationValue(AnimalAnimationType::Walk, true);
    animatorController->SetAnimationValue(AnimalAnimationType::Swim, false);
    const Vector3 edge = jumpPos->position();
    Tween::LookAt(*animal, edge, 0.3f);
    const TweenHandle walk = Tween::Move(*animal, edge, Random::Range(kMinWalkSeconds, kMaxWalkSeconds));
    while (walk.IsActive()) co_await NextFrame();

    animatorController->SetAnimationValue(AnimalAnimationType::Walk, false);
    animatorController->SetAnimationValue(AnimalAnimationType::Swim, true);
    const Vector3 water = toJumpPos->position();
    Tween::LookAt(*animal, water, 0.3f);
    animatorController->SetAnimationValue(AnimalAnimationType::Jump);
    Tween::Jump(*animal, water, kJumpHeight, 1, kJumpSeconds);
    co_await WaitSeconds(kJumpSeconds);

    Transform* body = animal;
    EventBusSystem::EventBus::RaiseEvent<ISpawnEffect>(
        [body](ISpawnEffect& s) { s.SpawnEffect(EffectType::EnemyToWater, *body, true); });
    effect->SetActive(true);
    isReadyToLeave = true;
}
