/*
 * Checks what reparenting changes: with the flag true the world pose is kept and the local values
 * are recomputed, with false the local values are kept and the world pose follows the parent. It
 * also covers cycles and inactive parents.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "near_equal.h"

TEST(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    World w;
    Transform& seat = w.CreateObject("seat").transform();
    seat.SetPosition({10, 0, 5});
    seat.SetRotation(Quaternion::Euler(0, 90, 0));
    seat.SetLocalScale({2, 2, 2});
    Transform& player = w.CreateObject("player").transform();
    player.SetPosition({12, 1, 5});

    // The world offset from the seat is {2, 1, 0}, which is 2 along its forward and 1 up. Divided
    // by the scale of 2 that gives {0, 0.5, 1}.
    player.SetParent(&seat, true);
    EXPECT_TRUE(Near(player.position(), {12, 1, 5}));
    EXPECT_TRUE(Near(player.localPosition(), {0, 0.5f, 1}));  // the turned seat faces world +x; its scale halves the offset
    EXPECT_TRUE(Near(player.lossyScale(), {1, 1, 1}));

    player.SetParent(nullptr, true);
    EXPECT_TRUE(Near(player.position(), {12, 1, 5}));
    EXPECT_EQ(player.parent(), nullptr);

    player.SetParent(&seat, false);  // local values kept: the world pose moves with the seat
    EXPECT_TRUE(Near(player.position(), seat.TransformPoint(player.localPosition())));
    EXPECT_EQ(seat.childCount(), 1);
    // The player is already a child of the seat, so this would close a loop.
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
    // The object's own flag is untouched.
    EXPECT_TRUE(o.activeSelf());
}
