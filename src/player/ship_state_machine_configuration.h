#pragma once

class Rigidbody;
class Transform;
class PlayerConfiguration;

/// The boat's references and anchor points, set in the level.
class ShipStateMachineConfiguration {
public:
    /// The seat: the character is parented to it while aboard and jumps to its local origin.
    Transform* shipSitingPosition = nullptr;
    /// The point ashore the character walks to after jumping off.
    Transform* shipExitPosition = nullptr;
    /// The boat's body: sailing moves it, the return to the mooring tweens its transform.
    Rigidbody* shipRigidBody = nullptr;
    /// The mooring pose (world position and rotation) the boat glides back to after a landing.
    Transform* shipPosition = nullptr;
    /// Sailing speed and turning rate; also handed to the transfer states.
    ::PlayerConfiguration* playerConfiguration = nullptr;
    /// The shore edge: walked to before jumping aboard, jumped to when landing.
    Transform* jumpStartPos = nullptr;
    /// The boat's visible model, moved between layers while the character is aboard.
    Transform* shipMeshTransform = nullptr;

    Transform* ShipSitingPosition() const { return shipSitingPosition; }
    Transform* ShipExitPosition() const { return shipExitPosition; }
    Rigidbody* ShipRigidBody() const { return shipRigidBody; }
    Transform* ShipPosition() const { return shipPosition; }
    ::PlayerConfiguration* PlayerConfiguration() const { return playerConfiguration; }
    Transform* JumpStartPos() const { return jumpStartPos; }
    Transform* ShipMeshTransform() const { return shipMeshTransform; }
};
