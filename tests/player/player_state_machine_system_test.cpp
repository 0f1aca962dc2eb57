#include "player_scene.h"

#include "platform/tween/tween.h"
#include "near_equal.h"

using namespace player_test;

TEST_F(PlayerScene, StartsIdleAndStaysIdleWithTheStickReleased) {
    ASSERT_NE(system->Machine(), nullptr);
    EXPECT_EQ(Current(), system->IdleState());
    EXPECT_TRUE(animator->GetBool("Idle"));
    EXPECT_FALSE(system->IsShip());
    Frames(10);
    EXPECT_EQ(Current(), system->IdleState());
    EXPECT_TRUE(Near(player->position(), kPlayerStart));
}

TEST_F(PlayerScene, StickSwitchesIdleAndWalkOnTheNextTick) {
    Stick({0, 1});
    Frames(1);
    EXPECT_EQ(Current(), system->WalkState());
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_FALSE(animator->GetBool("Idle"));
    Frames(3);
    Release();
    Frames(1);
    EXPECT_EQ(Current(), system->IdleState());
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_TRUE(animator->GetBool("Idle"));
}

TEST_F(PlayerScene, WalksInWorldAxesAtSpeedTimesDeflection) {
    struct Case {
        Vector2 stick;
        float headingDeg;  // the character's heading must not matter
    };
    const Case cases[] = {{{1, 0}, 0}, {{0.5f, 0}, 0}, {{0, -0.5f}, 90}, {{0.3f, 0.4f}, 225}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Str({c.stick.x, 0, c.stick.y}));
        Release();
        Frames(1);
        player->SetRotation(Quaternion::Euler(0, c.headingDeg, 0));
        Stick(c.stick);
        Frames(1);  // enters walking; this frame's physics step still ran the idle state
        ASSERT_EQ(Current(), system->WalkState());
        const Vector3 from = player->position();
        Frames(10);
        const Vector3 step = Vector3(c.stick.x, 0, c.stick.y) * (kWalkSpeed * World::kFixedStep);
        EXPECT_TRUE(Near(player->position(), from + step * 10, 1e-3f));
        EXPECT_LT(Vector3::Angle(player->forward(), Vector3(c.stick.x, 0, c.stick.y)), 0.01f);
    }
}

TEST_F(PlayerScene, WalkBlendFollowsTheStickAtOneUnitPerSecond) {
    Stick({1, 0});
    Frames(1);
    ASSERT_EQ(Current(), system->WalkState());
    Frames(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("WalkFloat"), 1.0f);  // starts at the deflection on entry

    Stick({0.5f, 0});
    Frames(1);
    EXPECT_NEAR(animator->GetFloat("WalkFloat"), 1.0f - kDt, 1e-5f);
    Frames(30);  // 25 frames bring it down; it never overshoots
    EXPECT_FLOAT_EQ(animator->GetFloat("WalkFloat"), 0.5f);

    Stick({0, 1});
    Frames(2);
    EXPECT_NEAR(animator->GetFloat("WalkFloat"), 0.5f + 2 * kDt, 1e-5f);
    Frames(30);
    EXPECT_FLOAT_EQ(animator->GetFloat("WalkFloat"), 1.0f);
}

TEST_F(PlayerScene, WalkingStopsAtASolidWall) {
    SceneObject& wall = world.CreateObject("Wall");
    wall.transform().SetPosition({2.5f, 0, 0});
    wall.AddComponent<BoxCollider>().size = {1, 4, 4};  // its near face at x = 2
    Stick({1, 0});
    Frames(100);  // enough to walk 8 units
    EXPECT_EQ(Current(), system->WalkState());
    EXPECT_LE(player->position().x, 2.0f - 0.4f + 0.01f);
    EXPECT_GT(player->position().x, 1.0f);
}

TEST_F(PlayerScene, BoardEventDoesItsPhysicsWorkAtOnce) {
    player->SetPosition({0.5f, 0, 0.5f});
    const Vector3 before = player->position();
    RaiseBoard();
    EXPECT_TRUE(system->IsShip());
    EXPECT_EQ(player->parent(), seat);
    EXPECT_TRUE(Near(player->position(), before));
    EXPECT_TRUE(playerBody->isKinematic);
    EXPECT_FALSE(boatBody->isKinematic);
    EXPECT_EQ(Current(), system->IdleState());  // the machine moves on its next tick
    Frames(1);
    EXPECT_EQ(Current(), system->BoardState());
}

TEST_F(PlayerScene, BoardEventWithTheStickHeldGoesThroughWalking) {
    Stick({1, 0});
    RaiseBoard();
    Frames(1);
    EXPECT_EQ(Current(), system->WalkState());
    Frames(1);
    EXPECT_EQ(Current(), system->BoardState());
}

TEST_F(PlayerScene, BoardingIgnoresTheStickAndEndsSailing) {
    RaiseBoard();
    Frames(1);
    ASSERT_EQ(Current(), system->BoardState());
    Stick({1, 0});  // held through the whole transfer
    const int frames = FramesUntil([&] { return Current() == system->SailState(); });
    ASSERT_EQ(Current(), system->SailState());
    EXPECT_LE(frames * kDt, 1.0f + 6 * kDt);
    // Nothing steered the boat while he was getting aboard (the sail state's first physics step
    // comes in the frame after it was entered).
    EXPECT_TRUE(Near(boat->position(), kBoatStart));
    EXPECT_EQ(player->parent(), seat);
    EXPECT_EQ(player->localPosition(), Vector3::zero());
    EXPECT_TRUE(animator->GetBool("Sitting"));
    EXPECT_EQ(shipCamera->Priority, 1);
    EXPECT_EQ(walkCamera->Priority, 0);
    EXPECT_EQ(mesh->gameObject().layer, 6);

    Frames(1);
    EXPECT_GT(boat->position().x, kBoatStart.x);  // now the stick drives the boat
    Frames(30);
    // Seated, his rotation on the seat has eased back to the seat's own.
    EXPECT_TRUE(SameRotation(player->localRotation(), Quaternion::identity()));
}

TEST_F(PlayerScene, SeatedHisRotationOnTheSeatEasesBackOverHalfASecond) {
    BoardAndSail();
    auto angle = [&] { return Quaternion::Angle(player->localRotation(), Quaternion::identity()); };
    const float start = angle();
    ASSERT_GT(start, 2.0f);  // the jump left him facing the seat from the shore
    Frames(12);              // about halfway: on the way, neither snapped nor still
    EXPECT_GT(angle(), 0.1f * start);
    EXPECT_LT(angle(), 0.9f * start);
    Frames(6);  // 0.38 s in: not there yet
    EXPECT_GT(angle(), 0.2f);
    Frames(7);  // 0.52 s in
    EXPECT_TRUE(SameRotation(player->localRotation(), Quaternion::identity()));
}

TEST_F(PlayerScene, SailingMovesAtOnceAndTurnsAtTheRotationSpeed) {
    BoardAndSail();
    Frames(30);
    ASSERT_LT(Vector3::Angle(boat->forward(), Vector3::forward()), 0.01f);
    const Vector3 from = boat->position();

    Stick({0, -1});  // straight against the heading
    Frames(10);
    const Vector3 moved = boat->position() - from;
    EXPECT_NEAR(moved.z, -10 * kSailSpeed * World::kFixedStep, 1e-3f);  // full speed backwards at once
    EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(boat->forward(), Vector3::forward()), 10 * kTurnRate * World::kFixedStep * Mathf::Rad2Deg,
                0.01f);
    EXPECT_NEAR(boat->forward().y, 0.0f, 1e-5f);  // it turns about the vertical, never pitches

    // Sideways: the hull reaches the stick's direction and stops there.
    Stick({1, 0});
    Frames(150);
    EXPECT_LT(Vector3::Angle(boat->forward(), Vector3::right()), 0.01f);

    Release();
    const Quaternion heading = boat->rotation();
    Frames(10);
    EXPECT_EQ(boat->rotation(), heading);  // nothing commanded
}

TEST_F(PlayerScene, LandingTakesItsTimeAndHandsTheCharacterBackAshore) {
    BoardAndSail();
    Frames(10);
    RaiseLand();
    EXPECT_FALSE(system->IsShip());
    Frames(1);
    ASSERT_EQ(Current(), system->LandState());
    EXPECT_EQ(mesh->gameObject().layer, 0);  // the first step runs at the entry
    EXPECT_EQ(walkCamera->Priority, 1);
    EXPECT_EQ(shipCamera->Priority, 0);
    EXPECT_FALSE(animator->GetBool("Sitting"));

    Stick({1, 0});  // ignored until he is ashore
    const float start = Time::time();
    FramesUntil([&] { return system->LandState()->IsReadyToLeave; });
    const float took = Time::time() - start;
    // 0.15 + 0.3 + 1 + 1.5 s of waits, each ending on the first frame at or after it.
    EXPECT_GE(took, 2.95f - 1e-4f);
    EXPECT_LE(took, 2.95f + 4 * kDt + 1e-4f);
    EXPECT_EQ(Current(), system->LandState());
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_FALSE(playerBody->isKinematic);
    EXPECT_TRUE(Near(player->position(), kExit, 1e-3f));
    EXPECT_FALSE(animator->GetBool("Walk"));

    Frames(1);
    EXPECT_EQ(Current(), system->IdleState());
    Frames(1);
    EXPECT_EQ(Current(), system->WalkState());  // and from idle the stick walks again
}

TEST_F(PlayerScene, BoatGlidesBackToItsMooringFiveSecondsAfterALanding) {
    mooring->SetRotation(Quaternion::Euler(0, 30, 0));
    BoardAndSail();
    Stick({1, 1});
    Frames(40);
    Release();
    RaiseLand();
    const Vector3 away = boat->position();
    const float start = Time::time();
    FramesUntil([&] { return Tween::IsTweening(boat); });
    EXPECT_NEAR(Time::time() - start, PlayerStateMachineSystem::kReturnDelay, 2 * kDt);
    EXPECT_TRUE(Near(boat->position(), away, 0.1f));  // only the glide's first frame has run
    Frames(static_cast<int>(PlayerStateMachineSystem::kReturnDuration / kDt) + 2);
    EXPECT_TRUE(Near(boat->position(), kBoatStart, 1e-3f));
    EXPECT_TRUE(SameRotation(boat->rotation(), mooring->rotation()));
}

TEST_F(PlayerScene, EachLandEventStartsItsOwnReturn) {
    struct Case {
        int landEvents;
        bool stillGlidingAfter7s;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.landEvents);
        Tween::KillAll();
        BoardAndSail();
        Stick({1, 0});
        Frames(20);
        Release();
        RaiseLand();
        Frames(50);  // one second later, while the landing routine is still running
        if (c.landEvents == 2) RaiseLand();
        Frames(300);  // 7 s after the first event: the first glide has ended, a second one has not
        EXPECT_EQ(Tween::IsTweening(boat), c.stillGlidingAfter7s);
        Frames(100);
        EXPECT_FALSE(Tween::IsTweening(boat));
        EXPECT_TRUE(Near(boat->position(), kBoatStart, 1e-3f));
        FramesUntil([&] { return Current() == system->IdleState(); });
    }
}

TEST_F(PlayerScene, ALandEventDuringBoardingWaitsForTheBoardingToFinish) {
    RaiseBoard();
    Frames(10);
    ASSERT_EQ(Current(), system->BoardState());
    RaiseLand();
    EXPECT_FALSE(system->IsShip());
    FramesUntil([&] { return Current() != system->BoardState(); });
    EXPECT_EQ(Current(), system->SailState());  // boarding is finished first...
    Frames(1);
    EXPECT_EQ(Current(), system->LandState());  // ...then the pending land request is served
    FramesUntil([&] { return Current() == system->IdleState(); });
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_EQ(walkCamera->Priority, 1);
}
