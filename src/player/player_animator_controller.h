#pragma once
#include <array>

#include "player/player_animation_type.h"

class Animator;

/// The one door through which every player state drives the character's animation. Parameter
/// names are hashed once here, so a state setting a parameter each frame does no string work.
class PlayerAnimatorController {
public:
    explicit PlayerAnimatorController(Animator* animator);

    void SetAnimationValue(PlayerAnimationType type, float value);
    void SetAnimationValue(PlayerAnimationType type, bool value);
    /// Fires the trigger parameter.
    void SetAnimationValue(PlayerAnimationType type);

    /// The name hash used for `type`.
    int Hash(PlayerAnimationType type) const;
    Animator* animatorComponent() const { return animator; }

private:
    // Keyed by the enumerator's value.
    std::array<int, kPlayerAnimationTypeCount> animationHashes{};
    Animator* animator;
};
