#pragma once
#include "platform/math/vector.h"
#include "state_machine/state.h"

class Joystick;
class PlayerAnimatorController;
class PlayerConfiguration;
class Rigidbody;
class Transform;

/// Sailing: the character sits on the boat's seat while the stick drives the boat. The boat
/// translates at once in the stick's direction (world axes, whatever its heading) and its hull
/// turns towards that direction at the boat's RotationSpeed. With the stick released nothing is
/// commanded and the boat keeps whatever motion its body has.
class ShipWalkState final : public StateMachine::State {
public:
    ShipWalkState(Rigidbody* shipRigidBody, PlayerConfiguration* shipConfiguration, Joystick* joystick,
                  PlayerAnimatorController* playerAnimatorController, Transform* player);

    void OnStateEnter() override;
    void OnStateExit() override;
    void FixedTick() override;

private:
    void Move(Vector2 d);
    void Rotate(Vector2 d);

    Rigidbody* shipRigidBody;
    PlayerConfiguration* shipConfiguration;
    Joystick* joystick;
    PlayerAnimatorController* playerAnimatorController;
    Transform* player;
};
