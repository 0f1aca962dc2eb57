#pragma once
// Shared by the tween tests: a world stepped with a frame time that sums exactly in binary, and
// comparisons that print the vectors they compare.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace tween_test {

inline std::string Str(Vector3 v) {
    std::ostringstream o;
    o.precision(9);
    o << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return o.str();
}

/// Bit-for-bit equal.
inline ::testing::AssertionResult Same(Vector3 a, Vector3 b) {
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(a) << " != " << Str(b);
}

inline ::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(a) << " is not within " << tol << " of " << Str(b);
}

/// Same rotation (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float toleranceDeg = 0.01f) {
    float angle = Quaternion::Angle(a, b);
    if (angle <= toleranceDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

struct TweenTest : ::testing::Test {
    static constexpr float kDt = 0.0625f;  // 1/16 s: sums of it are exact

    World world;

    Transform& NewTransform(const char* name = "t", Vector3 position = {}) {
        Transform& t = world.CreateObject(name).transform();
        t.SetPosition(position);
        return t;
    }
    void Run(float seconds, float dt = kDt) {
        const long frames = std::lround(seconds / dt);
        for (long i = 0; i < frames; ++i) world.Step(dt);
    }
    TweenEngine& engine() { return world.tweens(); }
};

}  // namespace tween_test
