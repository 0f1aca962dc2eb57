#pragma once
#include <memory>

#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "framework/game_system.h"
#include "player/player_state_machine_configuration.h"
#include "player/routine_activator.h"
#include "player/ship_state_machine_configuration.h"
#include "state_machine/state_machine.h"

class CameraChangeSystem;
class Joystick;
class PlayerAnimatorController;
class PlayerIdleState;
class PlayerWalkState;
class PlayerToShipState;
class PlayerToWalkState;
class ShipWalkState;

/// Controls the character and the boat with one behaviour machine: idle and walking on land,
/// boarding, sailing, landing. It does not decide when to board or land: a shore pad raises the
/// board or land event, this system records it in isShip and does the immediate physics work, and
/// the machine moves into the transfer state on its next frame tick. Transitions are evaluated in
/// the frame update, movement runs in the physics step.
class PlayerStateMachineSystem final : public Tolvar::GameSystem,
                                       public EventBusSystem::Subscribes<IChangeStateSystem>,
                                       public IRoutineActivator {
    TOLVAR_GAME_SYSTEM(PlayerStateMachineSystem)
public:
    /// Seconds after a landing before the boat starts gliding back to its mooring.
    static constexpr float kReturnDelay = 5.0f;
    /// Seconds the glide back takes.
    static constexpr float kReturnDuration = 2.0f;

    PlayerStateMachineSystem();
    ~PlayerStateMachineSystem() override;

    // Set in the level.
    Joystick* joystick = nullptr;
    PlayerStateMachineConfiguration playerStateMachineConfiguration;
    ShipStateMachineConfiguration shipStateMachineConfiguration;

    void OnEnable() override;
    void OnDisable() override;

    void OnInit() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    /// The board event: parents the character to the seat (keeping his world pose), makes his body
    /// kinematic and the boat's dynamic, all within this call.
    void ToShip() override;
    /// The land event: starts the boat's return to its mooring; the landing state detaches the
    /// character at its end.
    void ToWalk() override;
    Routine ReturnShipToStartPosition();
    void ActivateRoutine(Routine routine) override;

    /// Empty until OnInit.
    StateMachine::StateMachine* Machine() const { return stateMachine.get(); }
    bool IsShip() const { return isShip; }

    // The five states, for whoever needs to know where the player is (null until OnInit).
    PlayerIdleState* IdleState() const { return idleState.get(); }
    PlayerWalkState* WalkState() const { return walkState.get(); }
    PlayerToShipState* BoardState() const { return boardState.get(); }
    ShipWalkState* SailState() const { return sailState.get(); }
    PlayerToWalkState* LandState() const { return landState.get(); }

private:
    void InitializeStateMachine();
    Transform& PlayerTransform() const;

    std::unique_ptr<StateMachine::StateMachine> stateMachine;
    CameraChangeSystem* cameraChangeSystem = nullptr;
    bool isShip = false;  // aboard: set by the board event, cleared by the land event

    // Built once by InitializeStateMachine; the machine points into them.
    std::unique_ptr<PlayerAnimatorController> animatorController;
    std::unique_ptr<PlayerIdleState> idleState;
    std::unique_ptr<PlayerWalkState> walkState;
    std::unique_ptr<ShipWalkState> sailState;
    std::unique_ptr<PlayerToShipState> boardState;
    std::unique_ptr<PlayerToWalkState> landState;
};
