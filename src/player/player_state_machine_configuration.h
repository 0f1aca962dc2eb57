#pragma once

class Animator;
class Rigidbody;
class PlayerConfiguration;

/// The character's references, set in the level: its animation parameters, its physics body (whose
/// transform is "the player transform" for every player state) and its walking tuning.
class PlayerStateMachineConfiguration {
public:
    ::Animator* animator = nullptr;
    Rigidbody* playerRigidBody = nullptr;
    ::PlayerConfiguration* playerConfiguration = nullptr;

    ::Animator* Animator() const { return animator; }
    Rigidbody* PlayerRigidBody() const { return playerRigidBody; }
    ::PlayerConfiguration* PlayerConfiguration() const { return playerConfiguration; }
};
