/*
 * Turns animation types into hashed animator parameters. The constructor hashes each name once,
 * and the setters fetch the stored hash through Hash, which checks the range.
 */
#include "zoo/animal_animator_controller.h"

#include <stdexcept>
#include <string>

#include "platform/animation/animator.h"

namespace {
int Index(AnimalAnimationType type) {
    const int i = static_cast<int>(type);
    // A value cast from a stray integer, such as -1 or 6, throws here before it can index outside
    // the array.
    if (i < 0 || i >= kAnimalAnimationTypeCount)
        throw std::out_of_range("AnimalAnimatorController: no parameter for animation type " + std::to_string(i));
    return i;
}
}  // namespace

AnimalAnimatorController::AnimalAnimatorController(Animator* animator) : animator(animator) {
    // Relies on the enumerators running from 0 without gaps; a gap would store the hash of
    // "unknown".
    for (int i = 0; i < kAnimalAnimationTypeCount; ++i)
        animationHashes[static_cast<size_t>(i)] = Animator::StringToHash(ToString(static_cast<AnimalAnimationType>(i)));
}

int AnimalAnimatorController::Hash(AnimalAnimationType type) const {
    return animationHashes[static_cast<size_t>(Index(type))];
}

void AnimalAnimatorController::SetAnimationValue(AnimalAnimationType type, float value) {
    animator->SetFloat(Hash(type), value);
}

void AnimalAnimatorController::SetAnimationValue(AnimalAnimationType type, bool value) {
    animator->SetBool(Hash(type), value);
}

void AnimalAnimatorController::SetAnimationValue(AnimalAnimationType type) { animator->SetTrigger(Hash(type)); }
