#include <algorithm>

#include "animal_scene.h"

using namespace zootest;

TEST_F(AnimalScene, WalkingIntoTheWaterTakesOnePointTwoToThreePointTwoSecondsAndSplashes) {
    RaiseBoard();
    Frames(1);
    ASSERT_EQ(Current(), animal->ToWater());
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_FALSE(animator->GetBool("Swim"));  // walking to the edge first

    // The wait ends on the frame that raises the flag, and the 400 frames only bound it.
    const int frames = FramesUntil([&] { return animal->ToWater()->isReadyToLeave; }, 400);
    const float seconds = frames * kFrame;
    EXPECT_GE(seconds, 1.2f);
    EXPECT_LE(seconds, 3.2f + 2 * kFrame);  // the walk's end is seen on the next frame
    EXPECT_TRUE(Near(body->transform().position(), kWater, 1e-4f));
    EXPECT_TRUE(swimEffect->activeSelf());
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_TRUE(animator->GetBool("Swim"));
    EXPECT_EQ(animator->TriggerCount("Jump"), 1);
    ASSERT_EQ(effects->requests.size(), 1u);
    EXPECT_EQ(effects->requests[0].type, EffectType::EnemyToWater);
    EXPECT_EQ(effects->requests[0].at, &body->transform());
    EXPECT_TRUE(effects->requests[0].inWater);

    Frames(1);
    EXPECT_EQ(Current(), animal->WaterWalk());
    EXPECT_FALSE(animal->ToWater()->isReadyToLeave);
}

// The walk to the shore edge is drawn on each entry from 1 to 3 s, so over many draws the whole
// entry (walk, then the 0.2 s jump) spreads over 1.2 to 3.2 s and nearly reaches both ends.
TEST_F(AnimalScene, TheWalkIntoTheWaterIsDrawnFromOneToThreeSeconds) {
    float shortest = 10, longest = 0;
    for (int seed = 0; seed < 24; ++seed) {
        SCOPED_TRACE(seed);
        RaiseLand();
        Enter(animal->LandIdle());
        body->transform().SetPosition(kLand);
        Random::InitState(seed);
        RaiseBoard();
        Frames(1);
        ASSERT_EQ(Current(), animal->ToWater());
        const float seconds = FramesUntil([&] { return animal->ToWater()->isReadyToLeave; }, 400) * kFrame;
        EXPECT_GE(seconds, 1.2f);
        EXPECT_LE(seconds, 3.2f + 2 * kFrame);  // the walk's end is seen on the next frame
        shortest = std::min(shortest, seconds);
        longest = std::max(longest, seconds);
        Frames(1);
    }
    EXPECT_LT(shortest, 1.2f + 0.3f);
    EXPECT_GT(longest, 3.2f - 0.3f);
}

TEST_F(AnimalScene, ComingOutOfTheWaterEndsAtTheLandPoint) {
    RaiseBoard();
    FramesUntil([&] { return Current() == animal->WaterWalk(); }, 400);
    ASSERT_EQ(Current(), animal->WaterWalk());
    RaiseLand();
    Frames(1);
    ASSERT_EQ(Current(), animal->ToWalkState());

    const int frames = FramesUntil([&] { return Current() == animal->LandIdle(); }, 400);
    const float seconds = frames * kFrame;
    EXPECT_GE(seconds, 1.6f);
    EXPECT_LE(seconds, 3.1f + 3 * kFrame);
    EXPECT_TRUE(Near(body->transform().position(), kLand, 1e-4f));
    EXPECT_FALSE(swimEffect->activeSelf());
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_FALSE(animator->GetBool("Swim"));
    // The count runs over the whole test: one jump going in, one coming out.
    EXPECT_EQ(animator->TriggerCount("Jump"), 2);
}

TEST_F(AnimalScene, AHuntThatInterruptsTheWaterEntryLeavesItsRoutineRunning) {
    FishComponent& fish = Fish({0, 0, 30});
    LetFishGrow();
    RaiseBoard();
    Frames(1);
    ASSERT_EQ(Current(), animal->ToWater());
    // SetTarget changes the state at once; no frame runs before the check below.
    animal->SetTarget(&fish);
    ASSERT_EQ(Current(), animal->MoveToTargetState());

    // The walk into the water goes on under the hunt and still reports its end.
    FramesUntil([&] { return animal->ToWater()->isReadyToLeave; }, 400);
    EXPECT_TRUE(animal->ToWater()->isReadyToLeave);
    EXPECT_TRUE(swimEffect->activeSelf());
    EXPECT_EQ(effects->requests.size(), 1u);
}
