#include <gtest/gtest.h>

#include "platform/physics/rigidbody.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "zones/trigger_zone.h"
#include "support/frames.h"
#include "support/walker.h"

namespace {

// 1/16 s frames: sums of them are exact, so "one second" is exactly 16 frames.
constexpr float kDt = 0.0625f;
// The pad's box is 2 units wide and reaches from -1 to 1, so a walker of radius 0.4 at x = 10 is
// well clear of it.
constexpr Vector3 kInside{0, 0, 0};
constexpr Vector3 kOutside{10, 0, 0};

struct TriggerZoneTest : ::testing::Test, testsupport::Stepping {
    TriggerZoneTest() : Stepping(world, kDt) {}
    World world;
    TriggerZone* zone = nullptr;
    BoxCollider* padCollider = nullptr;
    Image* image = nullptr;
    Transform* walker = nullptr;
    int completions = 0;

    void SetUp() override {
        world.Batch([&] {
            SceneObject& pad = world.CreateObject("Pad");
            padCollider = &pad.AddComponent<BoxCollider>();
            padCollider->size = {2, 2, 2};
            image = &world.CreateObject("Fill").AddComponent<Image>();
            zone = &pad.AddComponentWith<TriggerZone>([&](TriggerZone& z) { z.image = image; });
            walker = &testsupport::AddWalker(world, "Player", "Player", kOutside);
        });
        zone->OnComplete.Add([this] { ++completions; });
    }
};

}  // namespace

// SetUp never sets isTrigger, so the zone itself must have done it.
TEST_F(TriggerZoneTest, TheCollidersOwnBecomesATrigger) { EXPECT_TRUE(padCollider->isTrigger); }

TEST_F(TriggerZoneTest, FillsInOneSecondAndCompletesOnce) {
    walker->SetPosition(kInside);
    // The frame that registers him already counts: 15 * 0.0625 = 0.9375.
    Frames(15);
    EXPECT_TRUE(zone->isPlayerInZone);
    EXPECT_FLOAT_EQ(zone->currentValue, 0.9375f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.9375f);
    EXPECT_EQ(completions, 0);
    // The frame that brings the sum to one second completes it, even when the sum is exactly 1.
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(zone->currentValue, 1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    Frames(40);  // standing on raises nothing more
    EXPECT_EQ(completions, 1);
}

TEST_F(TriggerZoneTest, CompletesOnTheFrameThatPassesFull) {
    for (float dt : {0.02f, 1.0f / 60.0f, 0.3f}) {
        SCOPED_TRACE(dt);
        walker->SetPosition(kOutside);
        testsupport::Frames(world, 5, dt);  // short frames may run no physics step
        zone->ResetValue();
        completions = 0;
        walker->SetPosition(kInside);
        // Sum the frame times from the frame that registered him, in the pad's own arithmetic.
        float sum = 0;
        for (int frames = 0; completions == 0 && frames < 200; ++frames) {
            world.Step(dt);
            if (zone->isPlayerInZone) sum += dt;
        }
        EXPECT_EQ(completions, 1);
        EXPECT_GE(sum, 1.0f);
        EXPECT_LT(sum - dt, 1.0f);
    }
}

TEST_F(TriggerZoneTest, LeavingDrainsAndComingBackContinues) {
    walker->SetPosition(kInside);
    Frames(10);  // 0.625
    walker->SetPosition(kOutside);
    Frames(4);  // 0.375
    EXPECT_FALSE(zone->isPlayerInZone);
    EXPECT_FLOAT_EQ(zone->currentValue, 0.375f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.375f);
    walker->SetPosition(kInside);
    // Filling goes on from what was left: 0.375 + 9 * 0.0625 = 0.9375, one frame short of full.
    Frames(9);
    EXPECT_FLOAT_EQ(zone->currentValue, 0.9375f);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
    walker->SetPosition(kOutside);
    // Twenty frames would drain 1.25 from a full pad, so the value has to stop at 0.
    Frames(20);
    EXPECT_EQ(zone->currentValue, 0.0f);  // never below empty
    EXPECT_EQ(completions, 1);
}

TEST_F(TriggerZoneTest, AResetWhileInsideCompletesAgainASecondLater) {
    walker->SetPosition(kInside);
    Frames(16);
    EXPECT_EQ(completions, 1);
    // The reset also allows a new completion, and he need not step off: the next one comes after
    // another 16 frames.
    zone->ResetValue();
    Frames(15);
    EXPECT_EQ(completions, 1);
    Frames(1);
    EXPECT_EQ(completions, 2);
}

TEST_F(TriggerZoneTest, PauseBlocksOnlyNewEntries) {
    zone->isPause = true;
    walker->SetPosition(kInside);
    Frames(4);
    zone->isPause = false;
    Frames(20);
    EXPECT_FALSE(zone->isPlayerInZone);  // entered while paused: not registered until he re-enters
    EXPECT_EQ(zone->currentValue, 0.0f);

    walker->SetPosition(kOutside);
    Frames(1);
    walker->SetPosition(kInside);
    Frames(4);
    EXPECT_TRUE(zone->isPlayerInZone);
    zone->isPause = true;  // already registered: he stays registered and the fill goes on
    // With the 4 frames before the pause this makes 17, one more than a full second needs.
    Frames(13);
    EXPECT_EQ(completions, 1);
    walker->SetPosition(kOutside);
    Frames(1);
    EXPECT_FALSE(zone->isPlayerInZone);  // leaving counts even while paused
}

TEST_F(TriggerZoneTest, OtherCollidersChangeNothing) {
    Transform* stranger = nullptr;
    world.Batch([&] { stranger = &testsupport::AddWalker(world, "Dog", "Untagged", kOutside); });
    stranger->SetPosition(kInside);
    Frames(20);
    EXPECT_FALSE(zone->isPlayerInZone);
    EXPECT_EQ(zone->currentValue, 0.0f);
    EXPECT_EQ(completions, 0);
}
