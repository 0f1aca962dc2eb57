#pragma once
#include <array>

#include "zoo/animal_animation_type.h"

class Animator;

/// The one door through which all eight animal states drive the animal's animation. The names are
/// hashed once here, so a state that sets a parameter does no string work.
class AnimalAnimatorController {
public:
    explicit AnimalAnimatorController(Animator* animator);

    void SetAnimationValue(AnimalAnimationType type, float value);
    void SetAnimationValue(AnimalAnimationType type, bool value);
    /// Fires the trigger parameter.
    void SetAnimationValue(AnimalAnimationType type);

    /// The name hash used for `type`.
    int Hash(AnimalAnimationType type) const;
    Animator* animatorComponent() const { return animator; }

private:
    // Keyed by the enumerator's value.
    std::array<int, kAnimalAnimationTypeCount> animationHashes{};
    Animator* animator;
};
