#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    World w;
    Transform& seat = w.CreateObject("seat").transform();
    seat.SetPosition({10, 0, 5});
    seat.SetRotation(Quaternion::Euler(0, 90, 0));
    seat.SetLocalScale({2, 2, 2});
    Transform& player = w.CreateObject("player").transform();
    player.SetPosition({12, 1, 5});

    player.SetParent(&seat, true);
    ExpectNear(player.position(), {12, 1, 5});
    ExpectNear(player.localPosition(), {0, 0.5f, 1});  // the turned seat faces world +x; its scale halves the offset
    ExpectNear(player.lossyScale(), {1, 1, 1});

    player.SetParent(nullptr, true);
    ExpectNear(player.position(), {12, 1, 5});
    EXPECT_EQ(player.parent(), nullptr);

    player.SetParent(&seat, false);  // local values kept: the world pose moves with the seat
    ExpectNear(player.position(), seat.TransformPoint(player.localPosition()));
    EXPECT_EQ(seat.childCount(), 1);
    EXPECT_THROW(seat.SetParent(&player), std::logic_error);
}

TEST(TransformTest, ReparentingUnderAnInactiveObjectDisablesTheSubtree) {
    World w;
    SceneObject& off = w.CreateObject("off");
    off.SetActive(false);
    SceneObject& o = w.CreateObject("o");
    SceneObject& child = w.CreateObject("child", &o.transform());
    EXPECT_TRUE(child.activeInHierarchy());
    o.transform().SetParent(&off.transform());
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(o.activeSelf());
}
