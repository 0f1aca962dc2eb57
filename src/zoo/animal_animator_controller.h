#pragma once
#include "platform/animation/enum_animator_controller.h"
#include "zoo/animal_animation_type.h"

/// The one door through which all eight animal states drive the animal's animation.
class AnimalAnimatorController final
    : public EnumAnimatorController<AnimalAnimationType, kAnimalAnimationTypeCount> {
public:
    explicit AnimalAnimatorController(Animator* animator)
        : EnumAnimatorController(animator, "AnimalAnimatorController") {}
};
