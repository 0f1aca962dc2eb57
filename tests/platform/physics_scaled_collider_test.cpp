/*
 * Checks that a collider scaled to zero stops taking part in physics, as a solid and as a trigger.
 * The fixture walks a dynamic sphere into a static wall, shrinks the wall, then walks on through
 * the spot. The other test shrinks a trigger of each shape while a body sits inside it, and
 * compares contact events, an overlap query and a raycast before and after.
 */
#include <gtest/gtest.h>

#include "physics_test_helpers.h"

using namespace physics_test;

namespace {

// A dynamic sphere walked by MovePosition, as the player's walking state moves the character.
struct ScaledAway : ::testing::Test {
    World w;
    std::vector<std::string> log;
    SceneObject* wall = nullptr;
    SceneObject* walker = nullptr;

    void SetUp() override {
        wall = &MakeBox(w, "wall", {2, 0, 0}, {1, 4, 4}, false, &log);
        walker = &MakeSphere(w, "walker", {0, 0, 0}, 0.5f, false, true, false, &log);
    }
    void Walk(Vector3 perStep, int steps) {
        auto* rb = walker->GetComponent<Rigidbody>();
        for (int i = 0; i < steps; ++i) {
            // The target is taken from the position the body really reached, so distance the wall
            // refused is not saved up for later steps.
            rb->MovePosition(rb->position() + perStep);
            testsupport::Frames(w, 1, kStep);
        }
    }
};

}  // namespace

TEST_F(ScaledAway, AWallScaledToZeroNoLongerBlocksNorDeflects) {
    Walk({0.1f, 0, 0}, 20);
    // Twenty steps ask for x = 2.0, but the near face is at 2 - 0.5 = 1.5 and the radius is 0.5,
    // so the centre stops at 1.0.
    ASSERT_NEAR(walker->transform().position().x, 1.0f, 2e-3f);  // held at the face

    wall->transform().SetLocalScale(Vector3::zero());
    // Straight through the point the wall shrank to: no push back, none to the side.
    Walk({0.1f, 0, 0}, 40);
    const Vector3 p = walker->transform().position();
    // From 1.0, 40 steps of 0.1 reach 5.0 only if none of them is blocked.
    EXPECT_NEAR(p.x, 5.0f, 1e-3f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(CountOf(log, "walker:part:wall"), 1) << "the contact ended when the wall shrank away";
}

TEST_F(ScaledAway, EveryShapeShrunkToAPointIsGoneForQueriesAndTriggersToo) {
    for (const char* shape : {"box", "sphere", "capsule"}) {
        SCOPED_TRACE(shape);
        World world;
        std::vector<std::string> events;
        SceneObject& o = world.CreateObject("gone");
        o.transform().SetPosition({0, 0, 0});
        Collider* c = nullptr;
        if (std::string(shape) == "box") c = &o.AddComponent<BoxCollider>();
        else if (std::string(shape) == "sphere") c = &o.AddComponent<SphereCollider>();
        else c = &o.AddComponent<CapsuleCollider>();
        c->isTrigger = true;
        o.AddComponent<ContactLog>().out = &events;
        // The trigger has no body, so the visitor must bring one for the pair to form. Layer 1
        // keeps it out of the queries below, which look at layer 0 only.
        MakeSphere(world, "visitor", {0, 0, 0}, 0.3f, false, true, true).layer = 1;
        testsupport::Frames(world, 1, kStep);
        ASSERT_EQ(events, (std::vector<std::string>{"gone:enter:visitor"}));
        const int onlyGone = 1 << 0;
        std::vector<Collider*> found;
        RaycastHit hit;
        ASSERT_EQ(world.physics().OverlapSphere({0, 0, 0}, 5.0f, onlyGone, found), 1);
        ASSERT_TRUE(world.physics().Raycast({0, 0, -5}, {0, 0, 1}, 10.0f, onlyGone, &hit));

        o.transform().SetLocalScale(Vector3::zero());
        testsupport::Frames(world, 1, kStep);
        EXPECT_EQ(events.back(), "gone:exit:visitor");
        EXPECT_EQ(world.physics().OverlapSphere({0, 0, 0}, 5.0f, onlyGone, found), 0);
        EXPECT_FALSE(world.physics().Raycast({0, 0, -5}, {0, 0, 1}, 10.0f, onlyGone, &hit));

        // Growing back makes it a shape again.
        o.transform().SetLocalScale({1, 1, 1});
        testsupport::Frames(world, 1, kStep);
        EXPECT_EQ(events.back(), "gone:enter:visitor");
    }
}
