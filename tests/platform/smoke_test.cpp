/*
 * One Step on a fresh World counts as one frame.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"

TEST(WorldSmoke, StepsFrames) {
    World w;
    w.Step(0.1f);
    EXPECT_EQ(w.frameCount(), 1);
}
