#pragma once
// An animator driven through an enumeration of its parameters: each parameter is named exactly like
// its enumerator, whose name ToString(type) gives. The names are hashed once, when the controller
// is made, so a caller setting a parameter each frame does no string work.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/animation/animator.h"

/// `Type` is an enumeration with the values 0 to `kCount` - 1.
template <class Type, int kCount>
class EnumAnimatorController {
public:
    void SetAnimationValue(Type type, float value) { animator->SetFloat(Hash(type), value); }
    void SetAnimationValue(Type type, bool value) { animator->SetBool(Hash(type), value); }
    /// Fires the trigger parameter.
    void SetAnimationValue(Type type) { animator->SetTrigger(Hash(type)); }

    /// The name hash used for `type`; throws std::out_of_range outside the enumeration.
    int Hash(Type type) const {
        const int i = static_cast<int>(type);
        if (i < 0 || i >= kCount)
            throw std::out_of_range(std::string(owner) + ": no parameter for animation type " + std::to_string(i));
        return animationHashes[static_cast<std::size_t>(i)];
    }
    Animator* animatorComponent() const { return animator; }

protected:
    /// `owner` names the controller in errors.
    EnumAnimatorController(Animator* animator, const char* owner) : animator(animator), owner(owner) {
        for (int i = 0; i < kCount; ++i)
            animationHashes[static_cast<std::size_t>(i)] = Animator::StringToHash(ToString(static_cast<Type>(i)));
    }

private:
    // Keyed by the enumerator's value.
    std::array<int, kCount> animationHashes{};
    Animator* animator;
    const char* owner;
};
