#pragma once
// Shared by the tween tests: a world stepped with a frame time that sums exactly in binary.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/world.h"
#include "platform/tween/tween.h"
#include "near_equal.h"
#include "support/frames.h"

namespace tween_test {

struct TweenTest : ::testing::Test, testsupport::Stepping {
    TweenTest() : Stepping(world, kDt) {}
    static constexpr float kDt = 0.0625f;  // 1/16 s: sums of it are exact

    World world;

    Transform& NewTransform(const char* name = "t", Vector3 position = {}) {
        Transform& t = world.CreateObject(name).transform();
        t.SetPosition(position);
        return t;
    }
    TweenEngine& engine() { return world.tweens(); }
};

}  // namespace tween_test
