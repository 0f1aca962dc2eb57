#pragma once
#include <cstdint>

/// The parameters of the character's animation controller. Each parameter is named exactly like
/// its enumerator, and the controller hashes those names.
enum class PlayerAnimationType : std::int32_t {
    Idle = 0,       // bool
    WalkFloat = 1,  // float: the walk blend, the stick's deflection 0..1
    Walk = 2,       // bool
    Sitting = 3,    // bool while sailing; also fired as a trigger when landing on the seat
    Jump = 4,       // trigger
};

inline constexpr int kPlayerAnimationTypeCount = 5;

/// The enumerator's own name, which is also the parameter's name; "unknown" outside the enumeration.
constexpr const char* ToString(PlayerAnimationType type) {
    switch (type) {
        case PlayerAnimationType::Idle: return "Idle";
        case PlayerAnimationType::WalkFloat: return "WalkFloat";
        case PlayerAnimationType::Walk: return "Walk";
        case PlayerAnimationType::Sitting: return "Sitting";
        case PlayerAnimationType::Jump: return "Jump";
    }
    return "unknown";
}
