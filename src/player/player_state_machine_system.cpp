#include "player/player_state_machine_system.h"

#include "events/event_bus.h"
#include "framework/bootstrap.h"
#include "platform/input/joystick.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "player/camera_change_system.h"
#include "player/joystick_direction.h"
#include "player/player_animator_controller.h"
#include "player/player_idle_state.h"
#include "player/player_to_ship_state.h"
#include "player/player_to_walk_state.h"
#include "player/player_walk_state.h"
#include "player/ship_walk_state.h"
#include "state_machine/func_transition.h"

using StateMachine::When;

PlayerStateMachineSystem::PlayerStateMachineSystem() = default;
PlayerStateMachineSystem::~PlayerStateMachineSystem() = default;

void PlayerStateMachineSystem::OnEnable() { EventBusSystem::EventBus::Subscribe(this); }

void PlayerStateMachineSystem::OnDisable() { EventBusSystem::EventBus::Unsubscribe(this); }

void PlayerStateMachineSystem::OnInit() {
    InitializeStateMachine();
    cameraChangeSystem = &Tolvar::Bootstrap::InScene("PlayerStateMachineSystem").GetSystem<CameraChangeSystem>();
}

void PlayerStateMachineSystem::OnUpdate() { stateMachine->Tick(); }

void PlayerStateMachineSystem::OnFixedUpdate() { stateMachine->FixedTick(); }

Transform& PlayerStateMachineSystem::PlayerTransform() const {
    return playerStateMachineConfiguration.PlayerRigidBody()->transform();
}

void PlayerStateMachineSystem::InitializeStateMachine() {
    const ShipStateMachineConfiguration& ship = shipStateMachineConfiguration;
    Transform* player = &PlayerTransform();

    // The controller must exist before the states, since each of them is handed this raw pointer
    // to it.
    animatorController = std::make_unique<PlayerAnimatorController>(playerStateMachineConfiguration.Animator());
    PlayerAnimatorController* animation = animatorController.get();
    idleState = std::make_unique<PlayerIdleState>(animation);
    walkState = std::make_unique<PlayerWalkState>(animation, playerStateMachineConfiguration, joystick);
    sailState = std::make_unique<ShipWalkState>(ship.ShipRigidBody(), ship.PlayerConfiguration(), joystick, animation,
                                                player);
    boardState = std::make_unique<PlayerToShipState>(ship.PlayerConfiguration(), animation, ship.JumpStartPos(),
                                                     ship.ShipSitingPosition(), this, player, ship.ShipMeshTransform());
    landState = std::make_unique<PlayerToWalkState>(ship.PlayerConfiguration(), animation, ship.JumpStartPos(),
                                                    ship.ShipExitPosition(), this, player, ship.ShipMeshTransform());

    // Order matters: a state takes its first satisfied transition, so Idle checks the stick before a
    // pending board request (a board event with the stick held goes Idle -> Walk -> Board).
    Joystick* stick = joystick;
    // The stick conditions hold a copy of the joystick pointer, so assigning another joystick
    // after this leaves the old one in use.
    idleState->AddTransition(When(*walkState, [stick] { return !IsJoystickReleased(stick->Direction()); }));
    walkState->AddTransition(When(*idleState, [stick] { return IsJoystickReleased(stick->Direction()); }));
    idleState->AddTransition(When(*boardState, [this] { return isShip; }));
    walkState->AddTransition(When(*boardState, [this] { return isShip; }));
    PlayerToShipState* board = boardState.get();
    // Entering the boarding state clears IsReadyToLeave, so a true left from an earlier trip
    // cannot end the new one at once.
    boardState->AddTransition(When(*sailState, [board] { return board->IsReadyToLeave; }));
    // A land event during boarding takes effect here: boarding runs to its end, sailing is
    // entered, and its next check leaves for landing.
    sailState->AddTransition(When(*landState, [this] { return !isShip; }));
    PlayerToWalkState* land = landState.get();
    landState->AddTransition(When(*idleState, [land] { return land->IsReadyToLeave; }));

    stateMachine = std::make_unique<StateMachine::StateMachine>(idleState.get());
}

void PlayerStateMachineSystem::ToShip() {
    isShip = true;
    PlayerTransform().SetParent(shipStateMachineConfiguration.ShipSitingPosition(), true);
    // A kinematic body is not pushed by forces or gravity, which would otherwise work against the
    // seat and the tweens that now move him.
    playerStateMachineConfiguration.PlayerRigidBody()->isKinematic = true;
    shipStateMachineConfiguration.ShipRigidBody()->isKinematic = false;
}

// Clearing the flag lets sailing give way to landing; the character stays kinematic and a child of
// the seat until the landing routine ends.
void PlayerStateMachineSystem::ToWalk() {
    isShip = false;
    StartRoutine(ReturnShipToStartPosition());
}

Routine PlayerStateMachineSystem::ReturnShipToStartPosition() {
    // The delay outlasts the 2.95 seconds of the landing routine, so in an ordinary landing the
    // character is off the seat before the boat glides away.
    co_await WaitSeconds(kReturnDelay);
    Transform& boat = shipStateMachineConfiguration.ShipRigidBody()->transform();
    const Transform& mooring = *shipStateMachineConfiguration.ShipPosition();
    // Nothing is awaited between the two tweens, so the boat moves and turns together, and both
    // run on after this routine has ended.
    Tween::Move(boat, mooring.position(), kReturnDuration);
    Tween::Rotate(boat, mooring.rotation(), kReturnDuration);
}

void PlayerStateMachineSystem::ActivateRoutine(Routine routine) { StartRoutine(std::move(routine)); }
