/*
 * Checks that asking for a view sets the virtual cameras listed for it to priority 1 and the other
 * listed ones to 0, and that a camera brain follows the result. Add() creates a camera and lists
 * it under its view; a test then calls ChangeCamera and reads the priorities, which change without
 * a world step.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/world.h"
#include "player/camera_change_system.h"

namespace {

struct CameraChangeSystemTest : ::testing::Test {
    World world;
    // Declared after world because members are built in order and this initialiser creates an
    // object in it.
    CameraChangeSystem& system = world.CreateObject("Cameras").AddComponent<CameraChangeSystem>();

    VirtualCamera& Add(CameraType type, int priority) {
        auto& vc = world.CreateObject("vcam").AddComponent<VirtualCamera>();
        vc.Priority = priority;
        system.cameraConfigurations.push_back(CameraConfiguration{type, &vc});
        return vc;
    }
};

}  // namespace

TEST_F(CameraChangeSystemTest, RequestedViewGetsOneAndTheRestZero) {
    VirtualCamera& walk = Add(CameraType::Walk, 1);
    VirtualCamera& ship = Add(CameraType::Ship, 7);
    VirtualCamera& ship2 = Add(CameraType::Ship, -3);  // entries of one view switch together

    system.ChangeCamera(CameraType::Ship);
    EXPECT_EQ(walk.Priority, 0);
    EXPECT_EQ(ship.Priority, 1);
    EXPECT_EQ(ship2.Priority, 1);

    system.ChangeCamera(CameraType::Ship);  // a repeat changes nothing
    EXPECT_EQ(walk.Priority, 0);
    EXPECT_EQ(ship.Priority, 1);

    system.ChangeCamera(CameraType::Walk);
    EXPECT_EQ(walk.Priority, 1);
    EXPECT_EQ(ship.Priority, 0);
    EXPECT_EQ(ship2.Priority, 0);
}

TEST_F(CameraChangeSystemTest, EmptyListAndMissingCameraDoNothing) {
    // Nothing listed: the scene's cameras keep their priorities.
    auto& unlisted = world.CreateObject("vcam").AddComponent<VirtualCamera>();
    unlisted.Priority = 5;
    system.ChangeCamera(CameraType::Ship);
    system.ChangeCamera(CameraType::Walk);
    EXPECT_EQ(unlisted.Priority, 5);

    VirtualCamera& walk = Add(CameraType::Walk, 5);
    // The null entry matches the requested view, so there is no camera to raise, yet the walk
    // camera still falls from 5 to 0. The unlisted camera is out of reach and keeps its 5.
    system.cameraConfigurations.push_back(CameraConfiguration{CameraType::Ship, nullptr});
    system.ChangeCamera(CameraType::Ship);
    EXPECT_EQ(walk.Priority, 0);
    EXPECT_EQ(unlisted.Priority, 5);
}

TEST_F(CameraChangeSystemTest, BrainFollowsTheSwitch) {
    SceneObject& camObj = world.CreateObject("Main Camera");
    camObj.AddComponent<Camera>();
    auto& brain = camObj.AddComponent<CameraBrain>();
    VirtualCamera& walk = Add(CameraType::Walk, 1);
    VirtualCamera& ship = Add(CameraType::Ship, 0);
    world.Step(0.1f);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &walk);  // the authored priorities decide the first view

    // Walk and ship go from 1 and 0 to 0 and 1; the brain's choice is read after a further step.
    system.ChangeCamera(CameraType::Ship);
    world.Step(0.1f);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &ship);
}
