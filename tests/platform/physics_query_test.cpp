/*
 * Places colliders in a small world and checks what the static Physics queries, the colliders' own
 * geometry and the layer masks report. The queries take no world argument and answer from the
 * world the test holds. Moved transforms reach them only with a physics step or
 * Physics::SyncTransforms, so most tests run one frame between building the scene and asking.
 * Layer names are also set through static calls, so the tests that set them set them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "physics_test_helpers.h"
#include "platform/scene/world.h"

using namespace physics_test;

namespace {

struct QueryTest : ::testing::Test {
    World world;
    static constexpr int kFishLayer = 8;
    // Gives the layer its name before each test body, as the masks are built with GetMask("Fish")
    // while Fish() assigns the layer by number.
    void SetUp() override { LayerMask::SetLayerName(kFishLayer, "Fish"); }
    void TearDown() override { LayerMask::SetLayerName(kFishLayer, ""); }

    SceneObject& Fish(const std::string& name, Vector3 at, bool trigger = false) {
        // The body is kinematic, so overlapping fish are not pushed apart by the frame that runs
        // before a query and stay where the test put them.
        SceneObject& o = MakeSphere(world, name, at, 0.5f, trigger, true, true);
        o.layer = kFishLayer;
        return o;
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& found) {
        std::vector<std::string> n;
        // Keeps the order in which the query returned its results, so comparisons with a list of
        // names check the order too. In these tests that is the order in which the objects were
        // made.
        for (Collider* c : found) n.push_back(c->gameObject().name);
        return n;
    }
};

TEST_F(QueryTest, OverlapSphereKeepsToTheLayersOfTheMask) {
    Fish("cod", {1, 0, 0});
    // A collider counts when any part of it is in reach, not only its centre: this one begins at
    // 2.4 - 0.5 = 1.9, inside the radius of 2.
    Fish("eel", {0, 0, 2.4f});
    Fish("far", {0, 0, 3.6f});  // 3.1 from the centre: just out of reach
    MakeSphere(world, "buoy", {-1, 0, 0}, 0.5f, false, false, false);  // Default layer
    testsupport::Frames(world, 1, kStep);

    const int fishMask = LayerMask::GetMask("Fish");
    EXPECT_EQ(fishMask, 1 << kFishLayer);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, fishMask)), (std::vector<std::string>{"cod", "eel"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask::GetMask("Default"))),
              (std::vector<std::string>{"buoy"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f)), (std::vector<std::string>{"cod", "eel", "buoy"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask::Bit(9)).empty());
    // A name that no layer has must select nothing. Were it taken as no filter, a misspelt layer
    // would match everything.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask::GetMask("NoSuchLayer")).empty());
}

TEST_F(QueryTest, TriggersAreFoundUnlessTheQueryOrTheWorldSaysOtherwise) {
    Fish("solid", {1, 0, 0});
    Fish("trigger", {-1, 0, 0}, true);
    testsupport::Frames(world, 1, kStep);
    using Q = QueryTriggerInteraction;
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers).size(), 2u);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, Q::Ignore)),
              (std::vector<std::string>{"solid"}));
    // This changes what a query does when it says nothing about triggers. An explicit Q::Collide
    // still wins, as the last check shows.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, Q::Collide).size(), 2u);
}

TEST_F(QueryTest, TheCallerBufferIsClearedAndReused) {
    for (int i = 0; i < 20; ++i) Fish("f" + std::to_string(i), {static_cast<float>(i), 0, 0});
    testsupport::Frames(world, 1, kStep);
    std::vector<Collider*> found;
    // Room for 32 is more than the 20 fish there are, so filling the vector never needs new
    // storage, and the pointer comparison below can show that the query kept the caller's buffer.
    found.reserve(32);
    found.push_back(nullptr);  // stale content goes
    const Collider* const* storage = found.data();
    // The reach is 5.4 + 0.5 = 5.9, so the fish at 0 to 5 are found and the one at 6, which begins
    // at 5.5, is not reached by the radius of 5.4. The second query spans 8.6 to 11.4 and finds 9,
    // 10 and 11.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 5.4f, Physics::AllLayers, found), 6);
    EXPECT_EQ(found.size(), 6u);
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 1.4f, Physics::AllLayers, found), 3);
    EXPECT_EQ(found.data(), storage);

    std::array<Collider*, 4> fixed{};
    // Six are in reach but the array holds four. The result is the number written, not the number
    // found, so it can be used to walk the array.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 5.4f, fixed), 4);
    EXPECT_EQ(fixed[0]->gameObject().name, "f0");
}

TEST_F(QueryTest, SeesCollidersAddedSinceTheLastStepAndNotDisabledOnes) {
    // Steps the still empty world first, so both fish are added after a step and the first query
    // must notice them without another.
    testsupport::Frames(world, 1, kStep);
    SceneObject& fresh = Fish("fresh", {0, 0, 1});
    SceneObject& gone = Fish("gone", {1, 0, 0});
    gone.SetActive(false);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"fresh"}));
    fresh.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
    gone.SetActive(true);
    testsupport::Frames(world, 1, kStep);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"gone"}));
}

TEST_F(QueryTest, QueriesSeeTheLastStepUntilTransformsAreSynced) {
    SceneObject& cod = Fish("cod", {0, 0, 0});
    testsupport::Frames(world, 1, kStep);
    // Moving the transform alone does not move what queries see: the fish is still found at its
    // old place until the sync below.
    cod.transform().SetPosition({10, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f).size(), 1u);
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 1.0f).size(), 1u);
}

TEST_F(QueryTest, ShapesFollowRotationAndLossyScale) {
    SceneObject& parent = world.CreateObject("parent");
    // Scales multiply down the hierarchy: the ball's (1, 3, 1) under 2 becomes (2, 6, 2). A sphere
    // cannot stretch, so its radius takes the largest factor, 6, while its centre offset follows
    // each axis: 1 * 2 = 2 along z.
    parent.transform().SetLocalScale({2, 2, 2});
    parent.transform().SetPosition({0, 0, 0});
    SceneObject& ball = world.CreateObject("ball", &parent.transform());
    ball.transform().SetLocalPosition({5, 0, 0});  // at x = 10 in the world
    ball.transform().SetLocalScale({1, 3, 1});
    auto& s = ball.AddComponent<SphereCollider>();
    s.radius = 0.5f;  // 0.5 * 6 = 3 in the world
    s.center = {0, 0, 1};
    Bounds b = s.bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-4f);
    EXPECT_NEAR(b.center.z, 2, 1e-4f);
    EXPECT_NEAR(b.extents.x, 3, 1e-4f);

    SceneObject& crate = world.CreateObject("crate");
    // Turned by 45 degrees about y, the box reaches its half diagonal, the square root of 2, along
    // x, while its height is unchanged.
    crate.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    crate.AddComponent<BoxCollider>().size = {2, 2, 2};
    Bounds cb = crate.GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(cb.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(cb.extents.y, 1, 1e-4f);

    SceneObject& pole = world.CreateObject("pole");
    pole.transform().SetRotation(Quaternion::Euler(0, 0, 90));  // lying along x
    auto& cap = pole.AddComponent<CapsuleCollider>();
    // The height includes the round ends, so the half length is 2, not 2 plus the radius.
    cap.height = 4;
    cap.radius = 0.5f;
    Bounds pb = cap.bounds();
    EXPECT_NEAR(pb.extents.x, 2, 1e-4f);
    EXPECT_NEAR(pb.extents.y, 0.5f, 1e-4f);
    EXPECT_NEAR(cap.ClosestPoint({5, 0, 0}).x, 2, 1e-4f);
    // A point already inside the shape comes back unchanged instead of being moved to the surface.
    EXPECT_EQ(cap.ClosestPoint({1, 0.1f, 0}), Vector3(1, 0.1f, 0));
}

TEST_F(QueryTest, AttachedRigidbodyIsTheNearestLiveOne) {
    SceneObject& boat = world.CreateObject("boat");
    auto& boatBody = boat.AddComponent<Rigidbody>();
    SceneObject& hold = world.CreateObject("hold", &boat.transform());
    auto& holdBox = hold.AddComponent<BoxCollider>();
    EXPECT_EQ(holdBox.attachedRigidbody(), &boatBody);
    auto& own = hold.AddComponent<Rigidbody>();
    EXPECT_EQ(holdBox.attachedRigidbody(), &own);
    // A disabled body is skipped and the search goes on to the parent. Once the hold is detached
    // below, no enabled body is left and the result is null.
    own.SetEnabled(false);
    EXPECT_EQ(holdBox.attachedRigidbody(), &boatBody);
    hold.transform().SetParent(nullptr);
    EXPECT_EQ(holdBox.attachedRigidbody(), nullptr);
}

TEST(Reparenting, MovesAColliderOntoAnotherBody) {
    // A caught fish is handed from the sea (no body) to the boat (kinematic): it pairs with a
    // static pad only while it rides the boat.
    std::vector<std::string> log;
    World world;  // after the log: tearing the world down still reports exits
    MakeBox(world, "pad", {0, 0, 0}, {4, 4, 4}, true, &log);
    SceneObject& fish = MakeSphere(world, "fish", {0, 0, 0}, 0.5f, false, false, false, &log);
    SceneObject& boat = world.CreateObject("boat");
    // The boat sits where the fish is, so reparenting cannot change whether the fish overlaps the
    // pad; only the body it belongs to changes.
    boat.transform().SetPosition({0, 0, 0});
    boat.AddComponent<Rigidbody>().isKinematic = true;
    testsupport::Frames(world, 1, kStep);
    // Pad and fish overlap, but neither has a body, and two static colliders form no pair.
    EXPECT_TRUE(log.empty());
    fish.transform().SetParent(&boat.transform());
    testsupport::Frames(world, 1, kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"pad:enter:fish", "fish:enter:pad"}));
}

TEST_F(QueryTest, RaycastFindsTheNearestHitOnTheMask) {
    MakeBox(world, "wall", {5, 0, 0}, {1, 4, 4}, false);
    Fish("cod", {3, 0, 0});
    MakeSphere(world, "around", {0, 0, 0}, 1.0f, false, false, false);  // the ray starts inside it
    testsupport::Frames(world, 1, kStep);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "cod");
    // The cod's near side is at 3 - 0.5 = 2.5. The sphere around the origin is not reported, since
    // the ray starts inside it.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    // The direction has length 2, which must not shift the hit point, and the inverted mask lets
    // the ray pass the cod to reach the wall's face at 4.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit, 100, ~LayerMask::GetMask("Fish")));
    EXPECT_EQ(hit.collider->gameObject().name, "wall");
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    // The nearest hit is 2.5 away, beyond the limit of 2.0.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 2.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}));
}

TEST(LayerMaskNames, NamesAndBits) {
    World world;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Boat"), -1);
    LayerMask::SetLayerName(6, "Boat");
    EXPECT_EQ(LayerMask::NameToLayer("Boat"), 6);
    EXPECT_EQ(LayerMask::LayerToName(6), "Boat");
    EXPECT_EQ(LayerMask::GetMask("Boat", "Default"), (1 << 6) | 1);
    LayerMask::SetLayerName(6, "");
    // Layer 31 is the sign bit of the int mask, so its value is negative. A layer outside the
    // range gives an empty mask, as shifting an int by 32 is undefined.
    EXPECT_EQ(LayerMask::Bit(31), static_cast<int>(0x80000000u));
    EXPECT_EQ(LayerMask::Bit(32), 0);
    EXPECT_TRUE(LayerMask::Contains(-1, 31));
}

}  // namespace
