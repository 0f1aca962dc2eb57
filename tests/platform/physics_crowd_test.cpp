// Crowds: many colliders sharing the same few cells, sorted into groups by layer and kind; and many
// pairs ending at once as their colliders leave.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics_test_helpers.h"

using namespace physics_test;

namespace {
constexpr int kFishLayer = 8, kPadLayer = 9, kWallLayer = 10, kIgnoredLayer = 12;

struct CrowdTest : ::testing::Test {
    std::vector<std::string> log;
    World world;
    std::vector<SceneObject*> fish;

    // A school of 30 x 30 free fish 0.1 apart, every one overlapping dozens of others, on a layer
    // that ignores itself; the school spans x and z from 0 to 2.9.
    void SetUp() override {
        world.physics().IgnoreLayerCollision(kFishLayer, kFishLayer);
        world.physics().IgnoreLayerCollision(kFishLayer, kIgnoredLayer);
        for (int i = 0; i < 30; ++i)
            for (int j = 0; j < 30; ++j) {
                SceneObject& f = MakeSphere(world, "fish" + std::to_string(i) + "_" + std::to_string(j),
                                            {i * 0.1f, 0, j * 0.1f}, 0.3f, false, true, false);
                f.layer = kFishLayer;
                fish.push_back(&f);
            }
    }
    Vector3 At(int i, int j) const { return fish[static_cast<size_t>(i * 30 + j)]->transform().position(); }
};

TEST_F(CrowdTest, ASchoolThatIgnoresItselfStillMeetsEverythingElse) {
    // A pad reaching to x = 0.95: the fish of the first 13 columns reach into it by 0.05, the next
    // column stays 0.05 short. A trigger on the fish's own layer and one on a layer the fish
    // ignore hear nothing.
    SceneObject& pad = MakeBox(world, "pad", {-5.025f, 0, 1.45f}, {11.95f, 1, 10}, true, &log);
    pad.layer = kPadLayer;
    SceneObject& own = MakeSphere(world, "own", {2.5f, 0, 1.5f}, 0.4f, true, true, true, &log);
    own.layer = kFishLayer;
    SceneObject& ignored = MakeBox(world, "ignored", {2.5f, 0, 1.5f}, {0.8f, 1, 0.8f}, true, &log);
    ignored.layer = kIgnoredLayer;
    testsupport::Frames(world, 3, kStep);

    EXPECT_EQ(log.size(), 13u * 30u);
    for (int j = 0; j < 30; ++j) {
        EXPECT_EQ(CountOf(log, "pad:enter:fish12_" + std::to_string(j)), 1);
        EXPECT_EQ(CountOf(log, "pad:enter:fish13_" + std::to_string(j)), 0);
    }
    EXPECT_EQ(world.physics().contactCount(), 13 * 30);
    // Nobody pushed anybody: the fish overlap each other, and nothing solid is near.
    EXPECT_EQ(At(7, 7), (Vector3{0.7f, 0, 0.7f}));
}

TEST_F(CrowdTest, FishInAWallAreStillPushedOutWhileTheSchoolPassesThroughItself) {
    // A wall from x = 2.7: the fish whose centres are in it are pushed out along -x, the rest stay
    // where they are, overlapping each other as before.
    SceneObject& wall = MakeBox(world, "wall", {3.7f, 0, 1.45f}, {2, 1, 10}, false);
    wall.layer = kWallLayer;
    testsupport::Frames(world, 1, kStep);
    for (int j = 0; j < 30; j += 7) {
        EXPECT_LE(At(29, j).x, 2.7f - 0.3f + 1e-3f) << j;
        EXPECT_LE(At(28, j).x, 2.7f - 0.3f + 1e-3f) << j;
        EXPECT_EQ(At(23, j), (Vector3{2.3f, 0, j * 0.1f})) << j;
    }
}

TEST(PhysicsGroupsTest, PairsAreFoundBeyondTheLastGroupOfTheirOwn) {
    // More layer-and-kind groups than the broadphase numbers apart, far from each other (the last
    // of them a static solid on a layer that meets neither 5 nor 6); the ones made after share
    // one group, and their pairs are still decided pair by pair.
    std::vector<std::string> log;
    World world;
    for (int layer = 14; layer < 30; ++layer)
        for (int kind = 0; kind < 4; ++kind) {
            SceneObject& o = MakeSphere(world, "filler", {100.0f + 10 * layer, 0, 10.0f * kind}, 0.5f, kind % 2 == 0,
                                        kind < 2, true);
            o.layer = layer;
        }
    world.physics().IgnoreLayerCollision(29, 5);
    world.physics().IgnoreLayerCollision(29, 6);
    world.physics().IgnoreLayerCollision(5, 7);
    SceneObject& trigger = MakeSphere(world, "trigger", {0, 0, 0}, 0.5f, true, true, true, &log);
    trigger.layer = 5;
    SceneObject& solid = MakeSphere(world, "solid", {0.5f, 0, 0}, 0.5f, false, true, true, &log);
    solid.layer = 6;
    SceneObject& ignored = MakeSphere(world, "ignored", {-0.5f, 0, 0}, 0.5f, false, true, true, &log);
    ignored.layer = 7;
    testsupport::Frames(world, 1, kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"trigger:enter:solid", "solid:enter:trigger"}));
}

TEST(PhysicsPairEndTest, ManyLeavingTogetherEachEndTheirPairsAtOnceInOrder) {
    // Every sphere sits in two pads: the one made before it and the one made after it. Spheres
    // leave one by one between steps, more than a handful of them, and then a pad leaves: each
    // departure ends its pairs at once, the lower pair first.
    std::vector<std::string> log;
    World world;
    MakeBox(world, "before", {0, 0, 0}, {20, 2, 20}, true, &log);
    std::vector<SceneObject*> spheres;
    for (int i = 0; i < 40; ++i)
        spheres.push_back(&MakeSphere(world, "s" + std::to_string(i), {(i % 8) - 4.0f, 0, (i / 8) - 2.0f}, 0.3f,
                                      false, true, true, &log));
    SceneObject& after = MakeBox(world, "after", {0, 0, 0}, {20, 2, 20}, true, &log);
    testsupport::Frames(world, 1, kStep);
    ASSERT_EQ(world.physics().contactCount(), 80);
    log.clear();

    for (int i = 0; i < 30; ++i) {
        world.DestroyImmediate(*spheres[static_cast<size_t>(i)]);
        const std::string s = "s" + std::to_string(i);
        ASSERT_EQ(log, (std::vector<std::string>{"before:exit:" + s, "after:exit:" + s})) << i;
        log.clear();
    }
    EXPECT_EQ(world.physics().contactCount(), 20);
    after.SetActive(false);
    std::vector<std::string> expected;
    for (int i = 30; i < 40; ++i) expected.push_back("s" + std::to_string(i) + ":exit:after");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(world.physics().contactCount(), 10);
    log.clear();
    testsupport::Frames(world, 2, kStep);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.physics().contactCount(), 10);
}

}  // namespace
