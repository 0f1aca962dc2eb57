/*
 * Plays the catch as one tween sequence on the animal's body while the meal runs beside it. Entry
 * needs fishComponent to be set already; it starts the meal, makes the body kinematic and builds
 * the sequence. Part way through, the fish is parented to the mouth, and the sequence's end raises
 * IsReadyToLeave. The meal reports back through FinishEat, which acts only while fishComponent is
 * still set; exit clears it and restores the body.
 */
#include "zoo/eat_fish.h"

#include "fishing/fish_component.h"
#include "fishing/show_fish_looker_image.h"
#include "fishing/stack_component.h"
#include "fishing/stackable_item.h"
#include "platform/audio/audio.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "zoo/animal_animator_controller.h"
#include "zoo/zoo_eat_component.h"

namespace {
// While kinematic, the body is moved by the tweens and not by forces, and as a trigger its
// collider does not push against what it passes. Leaving sets both to false, whatever they were
// before the catch.
void SetCatching(Rigidbody& zoo, bool catching) {
    zoo.isKinematic = catching;
    if (Collider* collider = zoo.gameObject().GetComponent<Collider>()) collider->isTrigger = catching;
}
}  // namespace

EatFish::EatFish(AnimalAnimatorController* animatorController, StackComponent* stackComponent,
                 ZooEatComponent* zooEatComponent, Transform* mouth, Vector3 eatPos,
                 ShowFishLookerImage* showFishLookerImage, Rigidbody* zoo)
    : animatorController(animatorController),
      stackComponent(stackComponent),
      zooEatComponent(zooEatComponent),
      mouth(mouth),
      eatPos(eatPos),
      showFishLookerImage(showFishLookerImage),
      zoo(zoo),
      subscribedMeal(zooEatComponent) {
    zooEatComponent->FinishEat.Add(this, &EatFish::FinishEat);
}

// The meal may be destroyed before this state, so it is reached through the weak reference and not
// the raw pointer.
EatFish::~EatFish() {
    if (ZooEatComponent* meal = subscribedMeal.get()) meal->FinishEat.Remove(this, &EatFish::FinishEat);
}

void EatFish::StopCatch() { Tween::Kill(this); }

void EatFish::OnStateEnter() {
    FishComponent& fish = *fishComponent;
    Transform& body = zoo->transform();
    const Vector3 p0 = body.position();
    const Vector3 f0 = body.forward();
    const Quaternion r0 = body.rotation();
    const Vector3 F = fish.transform().position();

    zooEatComponent->StartEat(fish.FishBar());
    SetCatching(*zoo, true);

    // All points come from the pose at entry. A body at the origin facing (0, 0, 1) dips to (0,
    // -1, 1.1), leaps to (0, 3, 3) and comes down at (0, 0, 5).
    const Vector3 dip = p0 + 1.1f * f0 + Vector3(0, -1, 0);
    const Vector3 top = p0 + Vector3(0, 3, 0) + 3.0f * f0;
    const Vector3 ahead = p0 + 5.0f * f0;
    FishComponent* caught = &fish;
    Sequence catchSequence = Tween::NewSequence();
    // This tag is what StopCatch kills by; without it the callbacks below could run on a destroyed
    // state.
    catchSequence.SetTarget(this);
    catchSequence.Append(Tween::Move(body, dip, kDipSeconds)).Join(Tween::LookAt(body, dip, kDipSeconds));
    // Runs 0.4 + 0.3 = 0.7 s into the catch. The fish is captured by pointer, so it must still
    // exist then.
    catchSequence.Append(Tween::Move(body, F, kLungeSeconds).OnComplete([this, caught] { TakeFish(*caught); }))
        .Join(Tween::LookAt(body, F, kLungeSeconds));
    catchSequence.Append(Tween::Move(body, top, kLeapSeconds));
    catchSequence.Append(Tween::DelayedCall(kPauseSeconds, [] {}, true));
    // The joined look ends after 0.5 s, but the step lasts as long as the move, 0.6 s, before the
    // turn back begins.
    catchSequence.Append(Tween::Move(body, ahead, kComeDownSeconds)).Join(Tween::LookAt(body, ahead, kComeDownLookSeconds));
    catchSequence.Append(Tween::Rotate(body, r0, kTurnBackSeconds));
    catchSequence.OnComplete([this] { IsReadyToLeave = true; });
}

void EatFish::TakeFish(FishComponent& fish) {
    Audio::Play(SoundId::Catch);
    Transform& t = fish.transform();
    t.SetParent(mouth, true);
    // Parenting comes first because eatPos and the zero rotation are relative to the mouth.
    Tween::LocalMove(t, eatPos, 0.1f);
    Tween::LocalRotate(t, Vector3::zero(), 0.2f);
}

void EatFish::OnStateExit() {
    showFishLookerImage->Hide();
    SetCatching(*zoo, false);
    animatorController->SetAnimationValue(AnimalAnimationType::ExitEat, false);
    fishComponent = nullptr;
    // Cleared so that the next catch does not count as finished on entry.
    IsReadyToLeave = false;
}

void EatFish::FinishEat() {
    if (!fishComponent) return;
    if (stackComponent->IsStackFull()) Tween::Scale(fishComponent->transform(), Vector3::zero(), 0.2f);
    stackComponent->TryToAttackStackableObject(*fishComponent->StackableItem());
}
