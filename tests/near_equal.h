#pragma once
// Comparisons of the engine's value types for every test folder, with failure messages that print
// both values: EXPECT_TRUE(Near(a, b)), EXPECT_TRUE(SameRotation(p, q)).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/math/math.h"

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

/// Every component within `tolerance`.
inline ::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(a) << " is not within " << tolerance << " of " << Str(b);
}

/// The same rotation within `toleranceDeg` degrees (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float toleranceDeg = 0.01f) {
    const float angle = Quaternion::Angle(a, b);
    if (angle <= toleranceDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}
