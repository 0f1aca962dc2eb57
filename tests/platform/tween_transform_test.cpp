/*
 * Starts tweens on transforms in the fixture's world, steps that world by hand and compares the
 * transforms with values worked out from the easing and the geometry. Nothing moves until Seconds
 * or world.Step runs, so each check sees the state after a known amount of tween time. End values
 * are mostly compared with Same, and values partway through a tween with Near or a tolerance. Many
 * waits are multiples of a sixteenth of a second, which float adds up without error.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tween_fixture.h"

using namespace tween_test;

namespace {
using TransformTweens = TweenTest;
}

TEST_F(TransformTweens, MoveEndsExactlyOnTimeWithOutQuadByDefault) {
    Transform& t = NewTransform("t", {1, 2, 3});
    int completions = 0;
    Tween::Move(t, {9, -2, 7}, 1.0f).OnComplete([&] { ++completions; });
    // At half time out-quad gives 1 - 0.5 * 0.5 = 0.75, so x is 1 + 8 * 0.75 = 7, y is 2 - 4 *
    // 0.75 = -1 and z is 3 + 4 * 0.75 = 6.
    Seconds(0.5f);
    // Out-quad is three quarters of the way at half time.
    EXPECT_TRUE(Near(t.position(), {7, -1, 6}));
    // This brings the total to 0.9375 s, one kDt short of the duration, so the callback must not
    // have run yet.
    Seconds(0.4375f);
    EXPECT_EQ(completions, 0);
    Seconds(kDt);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Same(t.position(), {9, -2, 7}));
    // Running on past the end shows that the callback fires once and that the finished tween is no
    // longer counted as live.
    Seconds(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine().LiveCount(), 0);
}

TEST_F(TransformTweens, CompletesOnTheFrameItsDurationIsReachedWhateverTheFrameTime) {
    // Frame times that do not sum exactly in float still end the tween on the frame where the
    // duration is reached, not one frame late.
    for (float dt : {0.02f, 1.0f / 60.0f, 0.1f, 0.3f}) {
        Transform& t = NewTransform();
        TweenHandle h = Tween::Move(t, {1, 0, 0}, 0.6f);
        // Rounding gives 30, 36, 6 and 2 frames for the four frame times; truncating could lose a
        // frame when the float quotient falls just under a whole number.
        const long frames = std::lround(0.6f / dt);
        for (long i = 1; i < frames; ++i) world.Step(dt);
        EXPECT_TRUE(h.IsActive()) << dt;
        world.Step(dt);
        EXPECT_FALSE(h.IsActive()) << dt;
        EXPECT_TRUE(Same(t.position(), {1, 0, 0})) << dt;
    }
}

TEST_F(TransformTweens, NamedEaseReplacesTheDefault) {
    Transform& t = NewTransform();
    Tween::Move(t, {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // A quarter of the way to 8 is 2 under Linear; the default out-quad would already be at 3.5.
    Seconds(0.25f);
    EXPECT_TRUE(Near(t.position(), {2, 0, 0}));
}

TEST_F(TransformTweens, LocalMoveWorksInTheParentsSpace) {
    Transform& parent = NewTransform("parent", {10, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = world.CreateObject("child", &parent).transform();
    Tween::LocalMove(child, {1, 0, 0}, 0.5f);
    Seconds(0.5f);
    EXPECT_TRUE(Same(child.localPosition(), {1, 0, 0}));
    // The parent's scale doubles the local offset, so the world x is 10 + 2 * 1 = 12.
    EXPECT_TRUE(Near(child.position(), {12, 0, 0}));
}

TEST_F(TransformTweens, MoveToAWorldPointUnderAMovingParent) {
    Transform& parent = NewTransform("parent");
    Transform& child = world.CreateObject("child", &parent).transform();
    Tween::Move(child, {0, 0, 4}, 0.5f);
    Seconds(0.25f);
    // The parent shifts halfway through. A goal converted to local space once at the start would
    // leave the child at {3, 0, 4}.
    parent.SetPosition({3, 0, 0});
    Seconds(0.25f);
    EXPECT_TRUE(Near(child.position(), {0, 0, 4}));
}

// The hops share the duration equally: with 4 jumps in one second each lasts 0.25 s, so the first
// peaks at 0.125 s and lands at 0.25 s.
TEST_F(TransformTweens, JumpPeaksAtItsHeightInTheMiddleOfEachHop) {
    struct Case {
        int jumps;
        std::vector<float> peaks, touchdowns;
    } cases[] = {
        {1, {0.5f}, {}},
        {2, {0.25f, 0.75f}, {0.5f}},
        {4, {0.125f, 0.375f, 0.625f, 0.875f}, {0.25f, 0.5f, 0.75f}},
    };
    for (const Case& c : cases) {
        Transform& t = NewTransform();
        Tween::Jump(t, {4, 0, 0}, 2.0f, c.jumps, 1.0f).SetEase(Ease::Linear);
        float highest = 0;
        // The running sum is compared for equality with the listed times below. That works because
        // the steps and those times are exact in binary; with a step that misses them, the peak
        // and landing checks would be skipped without failing.
        for (float time = kDt; time <= 1.0f; time += kDt) {
            world.Step(kDt);
            const Vector3 p = t.position();
            highest = std::max(highest, p.y);
            EXPECT_NEAR(p.x, 4.0f * time, 1e-5f);
            if (std::count(c.peaks.begin(), c.peaks.end(), time)) {
                EXPECT_FLOAT_EQ(p.y, 2.0f) << c.jumps << " hops, at " << time;
            }
            if (std::count(c.touchdowns.begin(), c.touchdowns.end(), time)) {
                EXPECT_NEAR(p.y, 0.0f, 1e-5f) << c.jumps << " hops, at " << time;
            }
        }
        // The largest height over all frames must equal the jump height, so no frame may rise
        // above it either.
        EXPECT_FLOAT_EQ(highest, 2.0f);
        EXPECT_TRUE(Same(t.position(), {4, 0, 0})) << c.jumps;
    }
}

TEST_F(TransformTweens, JumpMovesAlongTheMainEaseAndRisesAboveTheStraightPath) {
    Transform& t = NewTransform("t", {0, 1, 0});
    Tween::Jump(t, {10, 3, 0}, 1.5f, 1, 1.0f);  // default out-quad
    Seconds(0.5f);
    // Horizontal and base height follow out-quad (0.75), the hop adds its full height at mid-time.
    EXPECT_TRUE(Near(t.position(), {7.5f, 1 + 2 * 0.75f + 1.5f, 0}));
    Seconds(0.5f);
    EXPECT_TRUE(Same(t.position(), {10, 3, 0}));
}

TEST_F(TransformTweens, LocalJumpLandsOnTheParentsOrigin) {
    Transform& seat = NewTransform("seat", {5, 2, 5});
    seat.SetRotation(Quaternion::Euler(0, 90, 0));
    Transform& player = NewTransform("player", {0, 0, 0});
    player.SetParent(&seat, true);
    Tween::LocalJump(player, Vector3::zero(), 1.4f, 1, 0.3f);
    // The first multiple of a sixteenth of a second past the 0.3 s duration.
    Seconds(0.3125f);
    EXPECT_TRUE(Same(player.localPosition(), Vector3::zero()));
    // The seat is neither at the origin nor unrotated, so a jump that took zero as a world point
    // would miss {5, 2, 5}.
    EXPECT_TRUE(Near(player.position(), {5, 2, 5}));
}

TEST_F(TransformTweens, RotateTakesTheShortWayRound) {
    Transform& t = NewTransform();
    t.SetRotation(Quaternion::Euler(0, 350, 0));
    Tween::Rotate(t, Vector3{0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    // From 350 to 10 degrees the short way is 20 degrees through 0, so half time is the identity;
    // the long way would be near 180.
    EXPECT_TRUE(SameRotation(t.rotation(), Quaternion::identity()));
    float travelled = 0;
    Quaternion last = t.rotation();
    for (int i = 0; i < 8; ++i) {
        world.Step(kDt);
        travelled += Quaternion::Angle(last, t.rotation());
        last = t.rotation();
    }
    // The remaining half covers 10 degrees. Summing the angle of each step also catches a detour
    // that the end rotation alone would hide.
    EXPECT_NEAR(travelled, 10.0f, 0.05f);
    EXPECT_EQ(t.rotation(), Quaternion::Euler(0, 10, 0));
}

TEST_F(TransformTweens, RotateToAQuaternionWhoseSignIsFlippedStillTakesTheShortWay) {
    Transform& t = NewTransform();
    Quaternion end = Quaternion::Euler(0, 30, 0);
    // A quaternion and its negation are the same rotation, but interpolating towards the negated
    // one without flipping its sign goes the long way round, 330 degrees instead of 30.
    Tween::Rotate(t, Quaternion{-end.x, -end.y, -end.z, -end.w}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_TRUE(SameRotation(t.rotation(), Quaternion::Euler(0, 15, 0)));
    Seconds(0.5f);
    EXPECT_TRUE(SameRotation(t.rotation(), end));
}

TEST_F(TransformTweens, LocalRotateEndsOnTheLocalAnglesUnderARotatedParent) {
    Transform& parent = NewTransform("parent");
    parent.SetRotation(Quaternion::Euler(0, 45, 0));
    Transform& arrow = world.CreateObject("arrow", &parent).transform();
    arrow.SetLocalRotation(Quaternion::Euler(0, 0, 170));
    Tween::LocalRotate(arrow, Vector3{90, 0, 0}, 0.6f);
    Seconds(0.625f);
    EXPECT_TRUE(SameRotation(arrow.localRotation(), Quaternion::Euler(90, 0, 0), 1e-3f));
}

TEST_F(TransformTweens, LookAtEndsFacingThePoint) {
    Transform& t = NewTransform("t", {1, 0, 1});
    t.SetRotation(Quaternion::Euler(0, 200, 0));
    Vector3 point{6, 5, -4};
    Tween::LookAt(t, point, 0.3f);
    Seconds(0.3125f);
    // The direction to the point is {5, 5, -5}, so the turn has to pitch as well as yaw.
    EXPECT_TRUE(Near(t.forward(), (point - t.position()).normalized(), 1e-5f));
}

TEST_F(TransformTweens, LookAtThePointItStandsOnKeepsItsRotation) {
    Transform& t = NewTransform("t", {2, 0, 2});
    t.SetRotation(Quaternion::Euler(0, 70, 0));
    // The direction to the target has zero length here and cannot be normalized, so the tween has
    // to leave the rotation as it is.
    Tween::LookAt(t, {2, 0, 2}, 0.25f);
    Seconds(0.25f);
    EXPECT_TRUE(SameRotation(t.rotation(), Quaternion::Euler(0, 70, 0)));
}

TEST_F(TransformTweens, ScaleReachesItsEndIncludingZero) {
    Transform& t = NewTransform();
    t.SetLocalScale({0.7f, 0.7f, 0.7f});
    bool done = false;
    Tween::Scale(t, 0.0f, 0.2f).OnComplete([&] { done = true; });
    // At 0.1875 s the scale must still be above zero; the next step reaches 0.25 s, past the 0.2 s
    // duration, and lands on exactly zero.
    Seconds(0.1875f);
    EXPECT_FALSE(done);
    EXPECT_GT(t.localScale().x, 0.0f);
    Seconds(kDt);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Same(t.localScale(), Vector3::zero()));
}

TEST_F(TransformTweens, ShakeStaysWithinItsStrengthFadesAndReturnsToRest) {
    Transform& t = NewTransform("t", {3, 1, -2});
    const Vector3 rest = t.localPosition();
    Tween::ShakePosition(t, 1.0f, 0.5f, 10, 90.0f);
    float firstHalf = 0, lastTenth = 0;
    for (int i = 1; i <= 160; ++i) {
        world.Step(1.0f / 160.0f);
        Vector3 off = t.localPosition() - rest;
        // The bound holds for each axis on its own, so the length of the offset may exceed 0.5.
        for (int a = 0; a < 3; ++a) EXPECT_LE(std::fabs(off[a]), 0.5f + 1e-5f);
        if (i <= 80) firstHalf = std::max(firstHalf, off.magnitude());
        // Steps 145 to 160 are the last tenth of the second, where the fade must have brought the
        // shake below 30% of its early peak.
        if (i > 144) lastTenth = std::max(lastTenth, off.magnitude());
    }
    EXPECT_GT(firstHalf, 0.2f);
    EXPECT_LT(lastTenth, firstHalf * 0.3f);
    EXPECT_TRUE(Same(t.localPosition(), rest));
}

TEST_F(TransformTweens, ShakeWithoutFadeKeepsItsStrengthAndSnappingRounds) {
    Transform& t = NewTransform("t", {0, 0, 0});
    Tween::ShakePosition(t, 1.0f, Vector3{3, 3, 0}, 8, 90.0f, /*snapping*/ true, /*fadeOut*/ false);
    float lateMax = 0;
    for (int i = 1; i <= 64; ++i) {
        world.Step(1.0f / 64.0f);
        Vector3 p = t.localPosition();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
        EXPECT_EQ(p.z, 0.0f);  // no strength along z, no motion along z
        // Frames 41 to 59 of 64 lie late in the shake but before it settles, so without a fade the
        // offset must still reach 2 of its strength of 3.
        if (i > 40 && i < 60) lateMax = std::max(lateMax, std::max(std::fabs(p.x), std::fabs(p.y)));
    }
    EXPECT_GE(lateMax, 2.0f);
    // Even without a fade the last frame has to put the object back exactly at rest.
    EXPECT_TRUE(Same(t.localPosition(), Vector3::zero()));
}

TEST_F(TransformTweens, ShakeScaleReturnsToTheScaleItHadAtTheStart) {
    Transform& t = NewTransform();
    t.SetLocalScale({2, 2, 2});
    TweenHandle h = Tween::ShakeScale(t, 0.3f, 0.5f, 10, 90.0f, true);
    world.Step(0.1f);
    EXPECT_FALSE(Same(t.localScale(), {2, 2, 2}));
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(Same(t.localScale(), {2, 2, 2}));
}

TEST_F(TransformTweens, ShakesAreTheSameForTheSameSeed) {
    // Each call builds and seeds its own world, so no random state carries over from one path to
    // the next.
    auto path = [](std::uint32_t seed) {
        World w;
        w.tweens().SetSeed(seed);
        Transform& t = w.CreateObject("t").transform();
        Tween::ShakePosition(t, 0.5f, 1.0f);
        std::vector<Vector3> out;
        for (int i = 0; i < 8; ++i) {
            w.Step(0.0625f);
            out.push_back(t.localPosition());
        }
        return out;
    };
    EXPECT_EQ(path(7), path(7));
    EXPECT_NE(path(7), path(8));
}
