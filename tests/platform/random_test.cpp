/*
 * Pins down the random engine and the draws built on it. Exact numbers guard the generator and the
 * seeded sequence, while bounds and averages guard the ranges and shapes. The static Random
 * functions work on the current world's engine, so the fixture keeps a world alive during each
 * test. Tests of sequences or distributions seed first, which makes their results repeatable.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "platform/random/random.h"
#include "platform/scene/world.h"

namespace {
// Random draws from the current world's engine.
struct RandomTest : testing::Test {
    World world;
};

TEST_F(RandomTest, GeneratorMatchesTheReferenceXoshiro128StarStar) {
    // First outputs of the published algorithm from the state {1, 2, 3, 4}.
    Xoshiro128 g;
    g.SetState({{1, 2, 3, 4}});
    const std::uint32_t expected[] = {11520, 0, 5927040, 70819200, 2031721883, 1637235492, 1287239034, 3734860849};
    for (std::uint32_t e : expected) EXPECT_EQ(g.Next(), e);
}

TEST_F(RandomTest, ASeedGivesAFixedSequence) {
    // Pinned: changing these numbers changes every seeded run and every recorded report.
    for (int run = 0; run < 2; ++run) {
        // Seeding again in the second run must bring back the whole sequence. The draws below
        // share one stream, so adding, removing or reordering one shifts the numbers after it.
        Random::InitState(12345);
        std::vector<int> ints;
        for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 100));
        EXPECT_EQ(ints, (std::vector<int>{53, 58, 47, 94, 29, 11, 33, 80}));
        EXPECT_EQ(Random::Range(-2.0f, 3.0f), 1.33906412f);
        EXPECT_EQ(Random::value(), 0.569702029f);
        const Vector2 c = Random::insideUnitCircle();
        EXPECT_EQ(c, Vector2(0.300160348f, -0.306983888f));
        const Vector3 s = Random::onUnitSphere();
        EXPECT_EQ(s, Vector3(0.945027232f, 0.0949984044f, -0.312887847f));
        const Quaternion q = Random::rotation();
        EXPECT_EQ(q, Quaternion(-0.873015404f, 0.384504229f, -0.292551816f, -0.0664383322f));
    }
}

TEST_F(RandomTest, EachWorldDrawsFromAnEngineOfItsOwn) {
    Random::InitState(5);
    const float first = Random::value();
    Random::InitState(5);
    {
        World other;  // current now, its engine at the fixed seed whatever the fixture's did
        EXPECT_EQ(Random::state(), Xoshiro128().state());
        for (int i = 0; i < 10; ++i) Random::value();
    }
    // The inner world's ten draws must not have moved this engine: after its scope ends, the
    // fixture's world is current again and still at the start of seed 5.
    EXPECT_EQ(Random::value(), first);
}

TEST_F(RandomTest, StateRestoresThePositionInTheSequence) {
    Random::InitState(3);
    Random::value();
    const Random::State saved = Random::state();
    const float a = Random::value();
    const int b = Random::Range(0, 1000);
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
    Random::InitState(4);
    // A state taken by value must differ from that of a freshly seeded engine, so the comparison
    // is shown to tell states apart.
    EXPECT_NE(Random::state(), saved);
}

TEST_F(RandomTest, IntegerRangeExcludesMaxAndCoversEveryValue) {
    Random::InitState(1);
    struct Case {
        int min, max;
    } cases[] = {{0, 1}, {-3, 3}, {0, 7}, {INT_MIN, INT_MIN + 5}, {INT_MAX - 4, INT_MAX}};
    for (const Case& c : cases) {
        // One counter per possible value, with the width worked out in 64 bits so that extreme
        // bounds cannot overflow an int. {-3, 3} gives six counters, and a draw of -3 goes to
        // index 0.
        std::vector<int> seen(static_cast<std::size_t>(static_cast<long long>(c.max) - c.min), 0);
        for (int i = 0; i < 400; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[static_cast<std::size_t>(static_cast<long long>(v) - c.min)];
        }
        // The widest case has seven values, so 400 draws leave a gap only if a value is hardly
        // ever produced.
        for (int n : seen) EXPECT_GT(n, 0) << c.min << ".." << c.max;
    }
    for (int i = 0; i < 100; ++i) {  // the widest range cannot overflow
        const int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Empty and reversed ranges both give back min.
    EXPECT_EQ(Random::Range(5, 3), 5);
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    EXPECT_EQ(random_detail::UnitFloat(0), 0.0f);
    EXPECT_EQ(random_detail::UnitFloat(0xFFFFFFFFu), 1.0f);
    // The top 24 bits here are 0xFFFFFE, one below their maximum, so the result must already be
    // short of 1.
    EXPECT_LT(random_detail::UnitFloat(0xFFFFFEFFu), 1.0f);
    Random::InitState(2);
    struct Case {
        // The third case has its ends reversed and the last has no width; both are valid, hence
        // the min and max in the checks.
        float a, b;
    } cases[] = {{0.1f, 0.7f}, {-5.0f, -4.9f}, {3.0f, 1.0f}, {2.5f, 2.5f}};
    for (const Case& c : cases)
        for (int i = 0; i < 1000; ++i) {
            const float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, std::min(c.a, c.b));
            ASSERT_LE(v, std::max(c.a, c.b));
        }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomTest, ShapesStayOnTheirSetsAndAreUniform) {
    Random::InitState(9);
    const int n = 4000;
    int circleInnerQuarter = 0, sphereInnerEighth = 0;
    Vector3 sphereMean, surfaceMean;
    for (int i = 0; i < n; ++i) {
        const Vector2 c = Random::insideUnitCircle();
        ASSERT_LE(c.sqrMagnitude(), 1.0f);
        // Choosing the radius evenly would put half the points within 1/2 instead of a quarter,
        // crowding the centre.
        circleInnerQuarter += c.sqrMagnitude() <= 0.25f;  // area within radius 1/2: a quarter
        const Vector3 b = Random::insideUnitSphere();
        ASSERT_LE(b.sqrMagnitude(), 1.0f);
        sphereInnerEighth += b.sqrMagnitude() <= 0.25f;  // volume within radius 1/2: an eighth
        sphereMean += b / n;
        const Vector3 s = Random::onUnitSphere();
        ASSERT_NEAR(s.magnitude(), 1.0f, 1e-6f);
        surfaceMean += s / n;
        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    }
    // With 4000 samples the expected spread of this share is about 0.007, so 0.03 leaves room for
    // chance but not for a wrong distribution.
    EXPECT_NEAR(circleInnerQuarter / float(n), 0.25f, 0.03f);
    EXPECT_NEAR(sphereInnerEighth / float(n), 0.125f, 0.02f);
    EXPECT_LT(sphereMean.magnitude(), 0.05f);
    EXPECT_LT(surfaceMean.magnitude(), 0.05f);
}
}  // namespace
