/*
 * Builds a complete scene in SetUp, wires it into the player and camera systems, and gives tests a
 * few helpers to drive it. Objects are created first and their addresses then go into the two
 * system configurations, so the state machine works on the same transforms, bodies and cameras
 * that a test inspects. A test sets the stick or raises a bus event, runs frames, and compares
 * Current() with the state pointers the system exposes. An event does its reparenting and body
 * switching inside the call, while the state changes on a later tick, so at least one frame must
 * run before the state is checked.
 */
#pragma once
// A small harbour for the player tests: the framework with the player's and the camera systems in
// the Game state, a scripted joystick, the character with a body and an animator, a boat with a
// seat and a model, the shore edge, the exit point, the mooring and two virtual cameras.
//
// Frames are 0.02 s, so each frame runs exactly one physics step.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "events/event_bus.h"
#include "framework/framework_fixture.h"
#include "platform/animation/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/joystick.h"
#include "platform/math/math.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "player/camera_change_system.h"
#include "player/player_configuration.h"
#include "player/player_idle_state.h"
#include "player/player_state_machine_system.h"
#include "player/player_to_ship_state.h"
#include "player/player_to_walk_state.h"
#include "player/player_walk_state.h"
#include "player/ship_walk_state.h"
#include "near_equal.h"

namespace player_test {

struct PlayerScene : fwtest::FrameworkTest {
    PlayerScene() { UseFrame(kDt); }
    static constexpr float kDt = 0.02f;
    static constexpr float kWalkSpeed = 4.0f;
    static constexpr float kSailSpeed = 6.0f;
    static constexpr float kTurnRate = 1.5f;  // radians per second

    // The system receives the addresses of these two, so they are fixture members and not locals
    // of SetUp, which would be gone before the first test frame.
    PlayerConfiguration walking{kWalkSpeed, 0.0f};
    PlayerConfiguration sailing{kSailSpeed, kTurnRate};

    // Borrowed pointers into objects that the world creates; the fixture never deletes them.
    PlayerStateMachineSystem* system = nullptr;
    CameraChangeSystem* cameras = nullptr;
    Joystick* joystick = nullptr;
    Animator* animator = nullptr;
    Rigidbody* playerBody = nullptr;
    Rigidbody* boatBody = nullptr;
    Transform* player = nullptr;
    Transform* boat = nullptr;
    Transform* seat = nullptr;
    Transform* mesh = nullptr;
    Transform* edge = nullptr;
    Transform* exitPoint = nullptr;
    Transform* mooring = nullptr;
    VirtualCamera* walkCamera = nullptr;
    VirtualCamera* shipCamera = nullptr;

    // The layout runs along z: exit at -2, player at 0, shore edge at 2, boat at 5. The seat is
    // local to the unrotated boat, so it starts at (0, 0.5, 5) in the world.
    static constexpr Vector3 kPlayerStart{0, 0, 0};
    static constexpr Vector3 kEdge{0, 0, 2};
    static constexpr Vector3 kBoatStart{0, 0, 5};
    static constexpr Vector3 kSeatLocal{0, 0.5f, 0};
    static constexpr Vector3 kExit{0, 0, -2};

    void SetUp() override {
        FrameworkTest::SetUp();
        Build([&] {
            AddFramework();
            SceneObject& game = Declare(Tolvar::GameStateID::Game, "Game");
            cameras = &AddSystem<CameraChangeSystem>("Cameras", game);
            system = &AddSystem<PlayerStateMachineSystem>("Player System", game);

            joystick = &world.CreateObject("Joystick").AddComponent<Joystick>();
            // Leaves SetScripted as the source of the deflection, so input on the test machine
            // cannot steer the character.
            joystick->useKeyboard = false;

            SceneObject& p = world.CreateObject("Player");
            p.tag = "Player";
            player = &p.transform();
            player->SetPosition(kPlayerStart);
            playerBody = &p.AddComponent<Rigidbody>();
            // The radius decides where walls stop him: with a wall face at x = 2 his centre halts
            // near 2 - 0.4 = 1.6.
            p.AddComponentWith<SphereCollider>([](SphereCollider& c) { c.radius = 0.4f; });
            animator = &p.AddComponent<Animator>();

            SceneObject& b = world.CreateObject("Boat");
            boat = &b.transform();
            boat->SetPosition(kBoatStart);
            boatBody = &b.AddComponent<Rigidbody>();
            // Ashore the boat is kinematic and the player is not; the board event swaps the two.
            boatBody->isKinematic = true;
            // Seat and model are children of the boat and travel with it, as does the player once
            // he is parented to the seat.
            seat = &world.CreateObject("Seat", boat).transform();
            seat->SetLocalPosition(kSeatLocal);
            mesh = &world.CreateObject("Model", boat).transform();

            edge = &world.CreateObject("Shore Edge").transform();
            edge->SetPosition(kEdge);
            exitPoint = &world.CreateObject("Exit").transform();
            exitPoint->SetPosition(kExit);
            // A root object, not a child of the boat, so it stays put while the boat sails and can
            // mark where the boat must glide back to.
            mooring = &world.CreateObject("Mooring").transform();
            mooring->SetPosition(kBoatStart);

            walkCamera = &world.CreateObject("Walk Camera").AddComponent<VirtualCamera>();
            // The higher priority marks the camera in use; boarding turns this 1 and 0 into 0 and
            // 1, and landing turns them back.
            walkCamera->Priority = 1;
            shipCamera = &world.CreateObject("Ship Camera").AddComponent<VirtualCamera>();
            shipCamera->Priority = 0;
            cameras->cameraConfigurations = {{CameraType::Walk, walkCamera}, {CameraType::Ship, shipCamera}};

            system->joystick = joystick;
            system->playerStateMachineConfiguration.animator = animator;
            system->playerStateMachineConfiguration.playerRigidBody = playerBody;
            system->playerStateMachineConfiguration.playerConfiguration = &walking;
            ShipStateMachineConfiguration& ship = system->shipStateMachineConfiguration;
            ship.shipSitingPosition = seat;
            ship.shipExitPosition = exitPoint;
            ship.shipRigidBody = boatBody;
            ship.shipPosition = mooring;
            ship.playerConfiguration = &sailing;
            ship.jumpStartPos = edge;
            ship.shipMeshTransform = mesh;
        }, 2);  // the second frame delivers the first OnUpdate
    }

    // The deflection holds until the next Stick or Release, so one call covers a whole run of
    // frames.
    void Stick(Vector2 d) { joystick->SetScripted(d); }
    void Release() { joystick->SetScripted(Vector2::zero()); }

    StateMachine::State* Current() const { return system->Machine()->CurrentState(); }

    // Goes through the bus instead of calling the system, so the request takes the same path as
    // one raised by a shore pad.
    static void RaiseBoard() { EventBusSystem::EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToShip); }
    static void RaiseLand() { EventBusSystem::EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToWalk); }

    /// Boards from the idle state and runs until sailing.
    void BoardAndSail() {
        RaiseBoard();
        FramesUntil([&] { return Current() == system->SailState(); });
        // A fatal failure returns from this helper only; the calling test carries on after it.
        ASSERT_EQ(Current(), system->SailState());
    }
};

}  // namespace player_test
