/*
 * Hashes the name of each animation parameter once, at construction, so that the setters only look
 * a number up and pass it to the animator. The type of the value picks the overload: float, bool,
 * or a trigger when there is none.
 */
#include "player/player_animator_controller.h"

#include <stdexcept>
#include <string>

#include "platform/animation/animator.h"

namespace {
// Runs before the array is read, so a value cast from outside 0 to 4 throws instead of reading
// past the hashes.
int Index(PlayerAnimationType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= kPlayerAnimationTypeCount)
        throw std::out_of_range("PlayerAnimatorController: no parameter for animation type " + std::to_string(i));
    return i;
}
}  // namespace

PlayerAnimatorController::PlayerAnimatorController(Animator* animator) : animator(animator) {
    for (int i = 0; i < kPlayerAnimationTypeCount; ++i)
        animationHashes[static_cast<size_t>(i)] = Animator::StringToHash(ToString(static_cast<PlayerAnimationType>(i)));
}

int PlayerAnimatorController::Hash(PlayerAnimationType type) const {
    return animationHashes[static_cast<size_t>(Index(type))];
}

void PlayerAnimatorController::SetAnimationValue(PlayerAnimationType type, float value) {
    animator->SetFloat(Hash(type), value);
}

void PlayerAnimatorController::SetAnimationValue(PlayerAnimationType type, bool value) {
    animator->SetBool(Hash(type), value);
}

void PlayerAnimatorController::SetAnimationValue(PlayerAnimationType type) {
    animator->SetTrigger(Hash(type));
}
