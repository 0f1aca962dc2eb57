#pragma once
#include "platform/animation/enum_animator_controller.h"
#include "player/player_animation_type.h"

/// The one door through which every player state drives the character's animation.
class PlayerAnimatorController final
    : public EnumAnimatorController<PlayerAnimationType, kPlayerAnimationTypeCount> {
public:
    explicit PlayerAnimatorController(Animator* animator)
        : EnumAnimatorController(animator, "PlayerAnimatorController") {}
};
