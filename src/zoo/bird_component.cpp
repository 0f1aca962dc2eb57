/*
 * Turns the player's touch into one tween sequence that carries the bird out and home, with a
 * separate timer that refuses new flights meanwhile. The trigger tests the Cooldown flag, which
 * the timer routine alone writes.
 */
#include "zoo/bird_component.h"

#include "platform/physics/collider.h"
#include "platform/random/random.h"
#include "platform/tween/tween.h"

void BirdComponent::OnTriggerEnter(Collider& other) {
    if (!Cooldown && other.CompareTag("Player")) Fly();
}

void BirdComponent::Fly() {
    if (positions.empty()) return;  // nowhere to fly to
    birdAnimator->SetBool(kFly, true);
    Transform* destination = positions[static_cast<size_t>(Random::Range(0, static_cast<int>(positions.size())))];
    const float T = static_cast<float>(timeBetweenPoints);

    Sequence flight = Tween::NewSequence();
    // With legs of 2 s, the five outward legs take 10 s and the leg home ends at 12 s, while the
    // cooldown lasts 10 s.
    for (int i = 0; i < kLegsOut; ++i) Leg(flight, destination, T);
    Leg(flight, startPos, T);
    WeakRef<BirdComponent> self(this);
    flight.OnComplete([self] {
        if (BirdComponent* b = self.get()) b->birdAnimator->SetBool(kFly, false);
    });
    StartRoutine(CooldownRoutine());
}

void BirdComponent::Leg(Sequence& flight, Transform* to, float seconds) {
    // The tween can outlive this component, so its callback goes through a weak reference and does
    // nothing once the bird is gone.
    WeakRef<BirdComponent> self(this);
    flight.Append(Tween::Move(*bird, to->position(), seconds).OnComplete([self, to] {
              // Land exactly on the point, facing its way.
              if (BirdComponent* b = self.get()) b->bird->SetPositionAndRotation(to->position(), to->rotation());
          }))
        .Join(Tween::LookAt(*bird, to->position(), 0.25f * seconds));
}

Routine BirdComponent::CooldownRoutine() {
    Cooldown = true;
    co_await WaitSeconds(static_cast<float>(kLegsOut * timeBetweenPoints));
    Cooldown = false;
}
