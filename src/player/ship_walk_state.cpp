#include "player/ship_walk_state.h"

#include "platform/input/joystick.h"
#include "platform/math/math.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "player/joystick_direction.h"
#include "player/player_animator_controller.h"
#include "player/player_configuration.h"

ShipWalkState::ShipWalkState(Rigidbody* shipRigidBody, PlayerConfiguration* shipConfiguration, Joystick* joystick,
                             PlayerAnimatorController* playerAnimatorController, Transform* player)
    : shipRigidBody(shipRigidBody),
      shipConfiguration(shipConfiguration),
      joystick(joystick),
      playerAnimatorController(playerAnimatorController),
      player(player) {}

void ShipWalkState::OnStateEnter() {
    // The jump onto the seat leaves him facing the seat from the shore; settle him into it.
    Tween::LocalRotate(*player, Quaternion::identity(), 0.5f);
    playerAnimatorController->SetAnimationValue(PlayerAnimationType::Sitting, true);
}

void ShipWalkState::OnStateExit() { playerAnimatorController->SetAnimationValue(PlayerAnimationType::Sitting, false); }

void ShipWalkState::FixedTick() {
    if (IsJoystickReleased(joystick->Direction())) return;
    Move(joystick->Direction());
    Rotate(joystick->Direction());
}

void ShipWalkState::Move(Vector2 d) {
    const float t = Time::fixedDeltaTime();
    const float s = shipConfiguration->Speed();
    const Vector3 p = shipRigidBody->transform().position();
    shipRigidBody->MovePosition(Vector3(p.x + d.x * t * s, p.y, p.z + d.y * t * s));
}

void ShipWalkState::Rotate(Vector2 d) {
    const float t = Time::deltaTime();  // inside the physics step: the step length
    const float r = shipConfiguration->RotationSpeed();
    Transform& hull = shipRigidBody->transform();
    const Vector3 f = hull.forward();
    const Vector3 w = Vector3(d.x, 0.0f, d.y).normalized();

    Vector3 turned;
    if (Vector3::Dot(f.normalized(), w) <= -1.0f + 1e-6f) {
        // Stick straight against the heading (common with keys): any perpendicular axis would do for
        // a bare vector, but a hull must yaw about world up, never pitch over.
        turned = Quaternion::AngleAxis(r * t * Mathf::Rad2Deg, Vector3::up()) * f;
    } else {
        turned = Vector3::RotateTowards(f, w, r * t, 0.0f);
    }
    hull.SetRotation(Quaternion::LookRotation(turned, Vector3::up()));
}
