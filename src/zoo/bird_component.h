#pragma once
#include <vector>

#include "platform/animation/animator.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_handle.h"

class Transform;

/// What a level sets for a bird: the length of one flight leg. A base of BirdComponent.
struct BirdConfiguration {
    /// Seconds of one flight leg.
    int timeBetweenPoints = 2;
};

/// An ambient bird that the player startles: it flies to one of its destinations, stays there for
/// four legs' time, and flies back to its rest, six legs of timeBetweenPoints seconds in all. A new
/// flight is refused for five legs, so the bird can be startled again during its last leg home.
class BirdComponent : public Component, public BirdConfiguration {
public:
    static constexpr int kFly = Animator::StringToHash("Fly");
    /// Legs flown to the destination (the first gets there, the others keep it there).
    static constexpr int kLegsOut = 5;

    // ---- Set in the level (the leg's length is the BirdConfiguration)
    /// Where the bird may fly to.
    std::vector<Transform*> positions;
    /// The bird's resting pose.
    Transform* startPos = nullptr;
    /// The bird's visible object.
    Transform* bird = nullptr;
    /// Gets the bool "Fly" while the bird is away.
    Animator* birdAnimator = nullptr;

    /// True while a new flight is refused.
    bool Cooldown = false;

    void OnTriggerEnter(Collider& other) override;

private:
    void Fly();
    void Leg(Sequence& flight, Transform* to, float seconds);
    Routine CooldownRoutine();
};
