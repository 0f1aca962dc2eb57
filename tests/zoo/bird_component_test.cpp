/*
 * Checks when a bird takes flight, how long it is away and when it can be startled again.
 * BirdComponent sits on a trigger box at the origin and moves a separate body object, so the
 * trigger stays put while the bird flies. A test steps the walker through the box, lets time pass,
 * then reads the body's position, the animator's fly flag and Cooldown. With one second per leg,
 * the cooldown ends before the flight does.
 */
#include <gtest/gtest.h>

#include "animal_scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "zoo/bird_component.h"
#include "support/frames.h"
#include "support/walker.h"


namespace {

// 1/16 s frames: their sums are exact, so the legs end on whole frames.
constexpr float kDt = 0.0625f;
constexpr Vector3 kRest{0, 2, 0};
constexpr Vector3 kAway{10, 6, 4};
constexpr Vector3 kInside{0, 0, 0};
constexpr Vector3 kOutside{20, 0, 0};

struct BirdTest : ::testing::Test, testsupport::Stepping {
    BirdTest() : Stepping(world, kDt) {}
    World world;
    BirdComponent* bird = nullptr;
    Animator* animator = nullptr;
    Transform* visible = nullptr;
    Transform* walker = nullptr;

    void SetUp() override {
        world.Batch([&] {
            SceneObject& root = world.CreateObject("Bird");
            root.AddComponentWith<BoxCollider>([](BoxCollider& c) {
                c.isTrigger = true;
                c.size = {3, 3, 3};
            });
            Transform& rest = world.CreateObject("Rest").transform();
            rest.SetPosition(kRest);
            Transform& away = world.CreateObject("Away").transform();
            away.SetPosition(kAway);
            away.SetRotation(Quaternion::Euler(0, 90, 0));
            visible = &world.CreateObject("Body", &root.transform()).transform();
            visible->SetPosition(kRest);
            animator = &root.AddComponent<Animator>();
            bird = &root.AddComponentWith<BirdComponent>([&](BirdComponent& b) {
                b.timeBetweenPoints = 1;
                b.positions = {&away};
                // The body starts at this same point, so a finished flight can be checked against
                // kRest.
                b.startPos = &rest;
                b.bird = visible;
                b.birdAnimator = animator;
            });
            walker = &testsupport::AddWalker(world, "Player", "Player", kOutside);
        });
        Frames(1);
    }
    /// Steps in and out again.
    void Touch(Transform& who) {
        // Each move needs its own frame; with both moves before one frame the walker would already
        // be outside again and the entry would go unseen.
        who.SetPosition(kInside);
        Frames(1);
        who.SetPosition(kOutside);
        Frames(1);
    }
    bool Flying() const { return animator->GetBool(BirdComponent::kFly); }
};

}  // namespace

TEST_F(BirdTest, OnlyThePlayerStartlesIt) {
    Transform& other = testsupport::AddWalker(world, "Untagged", "Untagged", kOutside);
    Touch(other);
    EXPECT_FALSE(Flying());
    EXPECT_FALSE(bird->Cooldown);
    Touch(*walker);
    EXPECT_TRUE(Flying());
    EXPECT_TRUE(bird->Cooldown);
}

TEST_F(BirdTest, FliesSixLegsAndMayBeStartledAgainDuringTheLastOne) {
    Touch(*walker);  // the flight starts 1/16 s in
    ASSERT_TRUE(Flying());
    Seconds(1.0f);
    EXPECT_TRUE(Near(visible->position(), kAway));
    EXPECT_LT(Quaternion::Angle(visible->rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);

    Seconds(2.0f);  // 3 s: still there, still cooling down; a touch now is ignored
    EXPECT_TRUE(Near(visible->position(), kAway));
    Touch(*walker);
    EXPECT_TRUE(bird->Cooldown);

    // The ignored touch took two frames as well, so the flight is about 5.2 s old here: past five
    // legs, short of six.
    Seconds(2.0f);  // 5.1 s: the cooldown is over, the bird is on its way home
    EXPECT_FALSE(bird->Cooldown);
    EXPECT_TRUE(Flying());
    EXPECT_FALSE(Near(visible->position(), kAway, 0.1f));

    Seconds(1.0f);  // 6.1 s: home, and the flight ignored at 3 s left no second one behind
    EXPECT_TRUE(Near(visible->position(), kRest));
    EXPECT_FALSE(Flying());
    EXPECT_FALSE(bird->Cooldown);
    Seconds(1.0f);
    EXPECT_TRUE(Near(visible->position(), kRest));
}

TEST_F(BirdTest, ATouchDuringTheLastLegStartsANewFlight) {
    Touch(*walker);
    Seconds(5.2f);
    ASSERT_FALSE(bird->Cooldown);
    Touch(*walker);
    EXPECT_TRUE(bird->Cooldown);
    // Two seconds is past the first flight's end, so being at kAway shows that the new flight took
    // over and the old leg did not bring the bird home.
    Seconds(2.0f);
    EXPECT_TRUE(Near(visible->position(), kAway));
}
