/*
 * Checks rotation conventions, stepping functions and rounding against values that can be worked
 * out by hand. Rotations are mostly judged by where they send a known vector.
 */
#include <gtest/gtest.h>

#include "platform/math/math.h"
#include "near_equal.h"

TEST(MathTest, EulerAppliesZThenXThenY) {
    // 90 degrees about y turns +z to +x (left-handed, y up); positive x pitches +z down.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
    // The right factor of a product acts first, so the composed form turns by 10 about z, then 30
    // about x, then 60 about y.
    Quaternion q = Quaternion::Euler(30, 60, 10);
    Quaternion composed = Quaternion::Euler(0, 60, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 10);
    EXPECT_TRUE(Near(q * Vector3{1, 2, 3}, composed * Vector3{1, 2, 3}));
    EXPECT_TRUE(Near(q.eulerAngles(), {30, 60, 10}, 1e-3f));
}

TEST(MathTest, LookRotationFacesTheDirectionWithUpKept) {
    // The direction has length 1.414 and need not be normalized by the caller; the rotated forward
    // is still a unit vector.
    Quaternion q = Quaternion::LookRotation({1, 0, 1});
    EXPECT_TRUE(Near(q * Vector3::forward(), Vector3{1, 0, 1}.normalized()));
    EXPECT_TRUE(Near(q * Vector3::up(), Vector3::up()));
    // Looking along up leaves the up hint parallel to the direction, so only forward is checked.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
}

TEST(MathTest, RotateTowardsStepsByAtMostTheAngleAndNeverPasses) {
    Vector3 f = Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 0.1f, 0);
    // The step is given in radians while Angle returns degrees: 0.1 is about 5.73 degrees.
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), f), 0.1f * Mathf::Rad2Deg, 1e-3f);
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 10.0f, 0), Vector3::right()));
    // Exactly opposite and level: it turns about world up, staying level.
    Vector3 g = Vector3::RotateTowards(Vector3::forward(), Vector3::back(), 0.5f, 0);
    EXPECT_NEAR(g.y, 0.0f, 1e-6f);
    EXPECT_NEAR(g.magnitude(), 1.0f, 1e-5f);
}

TEST(MathTest, BankersRoundingAndApproximately) {
    // Halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_TRUE(Vector2::Approximately({0, 0}, {0, 9e-6f}));
    EXPECT_FALSE(Vector2::Approximately({0, 0}, {0, 1.1e-5f}));
}

TEST(MathTest, ScalarAndVectorSteps) {
    // The short way across the wrap at 360 is +20, not -340.
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowards(0, 1, 0.25f), 0.25f, 1e-6f);
    // The target is 5 away, so a step of 10 lands on it exactly.
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 10), {3, 4, 0}));
}
