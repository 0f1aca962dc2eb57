#pragma once
#include <cstdint>

/// The parameters of an animal's animation controller. Each parameter is named exactly like its
/// enumerator, and the controller hashes those names.
enum class AnimalAnimationType : std::int32_t {
    Idle = 0,     // bool, on while an idle state is current
    Walk = 1,     // bool, on while walking or swimming towards a point
    Swim = 2,     // bool, on while the animal is in the water
    Jump = 3,     // trigger, fired at each jump into or out of the water
    Eat = 4,      // never set by the game; the animation asset may still have it
    ExitEat = 5,  // bool, cleared when a catch ends
};

inline constexpr int kAnimalAnimationTypeCount = 6;

/// The enumerator's own name, which is also the parameter's name; "unknown" outside the enumeration.
constexpr const char* ToString(AnimalAnimationType type) {
    switch (type) {
        case AnimalAnimationType::Idle: return "Idle";
        case AnimalAnimationType::Walk: return "Walk";
        case AnimalAnimationType::Swim: return "Swim";
        case AnimalAnimationType::Jump: return "Jump";
        case AnimalAnimationType::Eat: return "Eat";
        case AnimalAnimationType::ExitEat: return "ExitEat";
    }
    return "unknown";
}
