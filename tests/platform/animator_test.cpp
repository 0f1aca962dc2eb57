/*
 * Exercises the Animator's parameter store: values set by name or by hash, read back, and kept in
 * a limited number of slots. Each test starts with an empty Animator on a fresh object in its own
 * World. The tests cover what reading an unknown name gives, how long a trigger stays pending, how
 * one name can hold a bool and a trigger at once, how a damped float moves, and what happens when
 * the slots run out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace {
struct AnimatorTest : ::testing::Test {
    // Must be declared before animator, whose initialiser creates the object in this world.
    World world;
    Animator& animator = world.CreateObject("hero").AddComponent<Animator>();
};
}  // namespace

TEST(AnimatorHash, IsFnv1aAndUsableAtCompileTime) {
    // Both expected hashes are above the largest int, so they are written as unsigned and cast to
    // match the signed result.
    static_assert(Animator::StringToHash("") == static_cast<int>(2166136261u));
    static_assert(Animator::StringToHash("a") == static_cast<int>(0xe40c292cu));
    constexpr int walk = Animator::StringToHash("Walk");
    // The run-time string has to hash like the literal, or a parameter set through one could not
    // be found through the other.
    EXPECT_EQ(walk, Animator::StringToHash(std::string("Walk")));
    EXPECT_NE(walk, Animator::StringToHash("walk"));
    EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("WalkFloat"));
}

TEST_F(AnimatorTest, UnknownNamesReadAsDefaultsAndAreNotCreated) {
    EXPECT_FALSE(animator.GetBool("Walk"));
    EXPECT_EQ(animator.GetFloat("IsOpen"), 0.0f);
    EXPECT_EQ(animator.GetInteger("Level"), 0);
    EXPECT_FALSE(animator.GetTrigger("Jump"));
    EXPECT_FALSE(animator.ConsumeTrigger("Jump"));
    // Resetting a name that was never set must not take up a slot either.
    animator.ResetTrigger("Jump");
    EXPECT_EQ(animator.parameterCount(), 0);
}

TEST_F(AnimatorTest, NameAndHashReachTheSameParameter) {
    const int walk = Animator::StringToHash("Walk");
    animator.SetBool("Walk", true);
    EXPECT_TRUE(animator.GetBool(walk));
    animator.SetFloat(Animator::StringToHash("WalkFloat"), 0.5f);
    EXPECT_EQ(animator.GetFloat("WalkFloat"), 0.5f);
    animator.SetInteger("Level", 3);
    EXPECT_EQ(animator.GetInteger(Animator::StringToHash("Level")), 3);
    // Three names, each used both as text and as a hash, still make three parameters; index 3 is
    // therefore the first one out of range.
    EXPECT_EQ(animator.parameterCount(), 3);
    EXPECT_EQ(animator.parameter(0).nameHash, walk);
    EXPECT_EQ(animator.parameter(0).lastType, AnimatorParameterType::Bool);
    EXPECT_THROW(animator.parameter(3), std::out_of_range);
}

TEST_F(AnimatorTest, TriggerStaysSetAcrossFramesUntilConsumed) {
    animator.SetTrigger("Jump");
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_TRUE(animator.GetTrigger("Jump"));
    EXPECT_TRUE(animator.ConsumeTrigger("Jump"));
    EXPECT_FALSE(animator.GetTrigger("Jump"));
    EXPECT_FALSE(animator.ConsumeTrigger("Jump"));

    animator.SetTrigger("Jump");
    animator.SetTrigger("Jump");  // firing twice before anyone plays it is still one pending trigger
    // Counts firings, not pending triggers: one before the consume and two after it make 3.
    // Neither consuming nor resetting lowers it.
    EXPECT_EQ(animator.TriggerCount("Jump"), 3);
    animator.ResetTrigger("Jump");
    EXPECT_FALSE(animator.ConsumeTrigger("Jump"));
    EXPECT_EQ(animator.TriggerCount("Jump"), 3);
}

TEST_F(AnimatorTest, BoolAndTriggerUnderOneNameDoNotDisturbEachOther) {
    // The boarding routine fires `Sitting` as a trigger while the sailing state keeps it as a bool.
    animator.SetTrigger("Sitting");
    animator.SetBool("Sitting", true);
    EXPECT_TRUE(animator.ConsumeTrigger("Sitting"));
    EXPECT_TRUE(animator.GetBool("Sitting"));
    animator.SetBool("Sitting", false);
    animator.SetTrigger("Sitting");
    EXPECT_FALSE(animator.GetBool("Sitting"));
    EXPECT_TRUE(animator.GetTrigger("Sitting"));
    // Both uses of the name share this one slot, which remembers the types it has been set as.
    const AnimatorParameter& p = animator.parameter(0);
    EXPECT_TRUE(p.Has(AnimatorParameterType::Bool));
    EXPECT_TRUE(p.Has(AnimatorParameterType::Trigger));
    EXPECT_FALSE(p.Has(AnimatorParameterType::Float));
    EXPECT_EQ(animator.parameterCount(), 1);
}

TEST_F(AnimatorTest, DampedFloatApproachesWithoutOvershootAndPlainSetCuts) {
    const int id = Animator::StringToHash("WalkFloat");
    float last = 0.0f;
    for (int i = 0; i < 30; ++i) {
        // The target is 1, the damp time 0.2 s and the frame 1/60 s, so 30 calls cover 0.5 s.
        animator.SetFloat(id, 1.0f, 0.2f, 1.0f / 60.0f);
        float v = animator.GetFloat(id);
        ASSERT_GE(v, last);
        ASSERT_LE(v, 1.0f);
        last = v;
    }
    EXPECT_GT(last, 0.8f);  // half a second is more than twice the damp time
    for (int i = 0; i < 300; ++i) animator.SetFloat(id, 1.0f, 0.2f, 1.0f / 60.0f);
    EXPECT_NEAR(animator.GetFloat(id), 1.0f, 1e-4f);

    // A damp time of zero jumps straight to the target, even downwards from about 1.
    animator.SetFloat(id, 0.25f, 0.0f, 1.0f / 60.0f);
    EXPECT_EQ(animator.GetFloat(id), 0.25f);
    animator.SetFloat(id, 0.75f);
    EXPECT_EQ(animator.GetFloat(id), 0.75f);
}

TEST_F(AnimatorTest, NamesBeyondCapacityAreIgnoredWithOneWarning) {
    // Has to exist before the slots overflow, or the single warning would be missed.
    ScopedLogCapture log;
    for (int i = 0; i < Animator::kMaxParameters; ++i) animator.SetBool("p" + std::to_string(i), true);
    animator.SetBool("extra", true);
    animator.SetTrigger("extra2");
    EXPECT_FALSE(animator.GetBool("extra"));
    EXPECT_FALSE(animator.GetTrigger("extra2"));
    EXPECT_EQ(log.sink.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.sink.Contains("ANIMATOR:", LogLevel::Warning));
    animator.SetBool("p0", false);  // known names keep working
    EXPECT_FALSE(animator.GetBool("p0"));
    // Gives the slots back as well as clearing the values: "extra", refused while the store was
    // full, is accepted afterwards.
    animator.ResetParameters();
    EXPECT_FALSE(animator.GetBool("p1"));
    animator.SetBool("extra", true);
    EXPECT_TRUE(animator.GetBool("extra"));
}
