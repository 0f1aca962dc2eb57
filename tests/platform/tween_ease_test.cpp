/*
 * Checks the easing curves as plain functions of time. One parameterised test pins both ends of
 * every curve; the others compare known values, test the symmetry of the in-out curves and measure
 * which curves leave the range from 0 to 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/ease.h"

namespace {
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    // Relies on the enumerators being consecutive from 0 with InOutBounce last. A curve added
    // after it would not be tested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

class EveryEase : public ::testing::TestWithParam<Ease> {};
}  // namespace

TEST_P(EveryEase, StartsAtExactlyZeroAndEndsAtExactlyOne) {
    // A finished tween writes its end value only if every curve is pinned at its ends.
    EXPECT_EQ(EaseValue(GetParam(), 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(GetParam(), 1.0f), 1.0f);
    // Time outside 0 to 1 is clamped, even for curves that overshoot in between.
    EXPECT_EQ(EaseValue(GetParam(), -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(GetParam(), 1.5f), 1.0f);
}

// GoogleTest needs these names to be unique and free of spaces and punctuation, so EaseName must
// supply such names.
INSTANTIATE_TEST_SUITE_P(Tween, EveryEase, ::testing::ValuesIn(AllEases()),
                         [](const ::testing::TestParamInfo<Ease>& info) { return std::string(EaseName(info.param)); });

TEST(TweenEase, KnownValues) {
    // For example, InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InBounce at 0.5 is 1 -
    // 0.765625 = 0.234375.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(TweenEase, InOutCurvesArePointSymmetric) {
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce};
    for (Ease e : inOut)
        for (float t = 0.05f; t < 1.0f; t += 0.1f)
            EXPECT_NEAR(EaseValue(e, t) + EaseValue(e, 1.0f - t), 1.0f, 2e-4f) << EaseName(e) << " at " << t;
}

TEST(TweenEase, OnlyBackAndElasticLeaveTheUnitRange) {
    auto range = [](Ease e, float& lo, float& hi) {
        lo = 1, hi = 0;
        // Skips both ends, which are pinned by the test above.
        for (int i = 1; i < 1000; ++i) {
            float v = EaseValue(e, i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    float lo, hi;
    for (Ease e : AllEases()) {
        range(e, lo, hi);
        const bool overshoots = e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack || e == Ease::InElastic ||
                                e == Ease::OutElastic || e == Ease::InOutElastic;
        // One side is enough: InBack only dips below 0 and OutBack only rises above 1.
        if (overshoots) EXPECT_TRUE(lo < -0.01f || hi > 1.01f) << EaseName(e);
        else EXPECT_TRUE(lo >= 0.0f && hi <= 1.0f) << EaseName(e) << " ranges " << lo << ".." << hi;
    }
}
