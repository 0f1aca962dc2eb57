/*
 * Checks the link between the animation enumerators and the animator's parameters: the
 * controller's hash for a value equals the animator's hash of the same name, and the overloads of
 * SetAnimationValue write a bool, write a float or fire a trigger under it. The controller works
 * on the animator it is given, so results are read back there by name.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/scene/world.h"
#include "player/player_animator_controller.h"

TEST(PlayerAnimatorController, DrivesTheParametersNamedLikeTheEnumerators) {
    World world;
    auto& animator = world.CreateObject("Player").AddComponent<Animator>();
    PlayerAnimatorController controller(&animator);

    struct Case {
        PlayerAnimationType type;
        const char* name;
    };
    const Case cases[] = {{PlayerAnimationType::Idle, "Idle"},
                          {PlayerAnimationType::WalkFloat, "WalkFloat"},
                          {PlayerAnimationType::Walk, "Walk"},
                          {PlayerAnimationType::Sitting, "Sitting"},
                          {PlayerAnimationType::Jump, "Jump"}};
    for (const Case& c : cases) EXPECT_EQ(controller.Hash(c.type), Animator::StringToHash(c.name)) << c.name;

    controller.SetAnimationValue(PlayerAnimationType::Idle, true);
    // The argument type picks the overload, so this has to stay a float; true would write a bool
    // instead.
    controller.SetAnimationValue(PlayerAnimationType::WalkFloat, 0.5f);
    controller.SetAnimationValue(PlayerAnimationType::Jump);
    // Sitting serves as a bool and a trigger side by side.
    controller.SetAnimationValue(PlayerAnimationType::Sitting, true);
    controller.SetAnimationValue(PlayerAnimationType::Sitting);

    EXPECT_TRUE(animator.GetBool("Idle"));
    EXPECT_FLOAT_EQ(animator.GetFloat("WalkFloat"), 0.5f);
    EXPECT_EQ(animator.TriggerCount("Jump"), 1);
    EXPECT_TRUE(animator.GetBool("Sitting"));
    EXPECT_EQ(animator.TriggerCount("Sitting"), 1);
    EXPECT_FALSE(animator.GetBool("Walk"));

    controller.SetAnimationValue(PlayerAnimationType::Idle, false);
    EXPECT_FALSE(animator.GetBool("Idle"));
    // The cast yields a value outside the five cases above, and the call has to throw for it.
    EXPECT_THROW(controller.SetAnimationValue(static_cast<PlayerAnimationType>(9), true), std::out_of_range);
}
