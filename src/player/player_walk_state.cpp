#include "player/player_walk_state.h"

#include <algorithm>

#include "platform/input/joystick.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "player/joystick_direction.h"
#include "player/player_animator_controller.h"
#include "player/player_configuration.h"

PlayerWalkState::PlayerWalkState(PlayerAnimatorController* playerAnimatorController,
                                 const PlayerStateMachineConfiguration& playerStateMachineConfiguration,
                                 Joystick* joystick)
    : playerAnimatorController(playerAnimatorController),
      playerStateMachineConfiguration(playerStateMachineConfiguration),
      joystick(joystick) {}

void PlayerWalkState::OnStateEnter() {
    currentWalkAnimationValue = joystick->Direction().magnitude();
    playerAnimatorController->SetAnimationValue(PlayerAnimationType::Walk, true);
}

void PlayerWalkState::OnStateExit() { playerAnimatorController->SetAnimationValue(PlayerAnimationType::Walk, false); }

void PlayerWalkState::Move() {
    const Vector2 d = joystick->Direction();
    // The physics steps of a frame run before its transitions are checked, so the frame in which
    // the stick is let go still reaches here once; there is nothing to move then.
    if (IsJoystickReleased(d)) return;
    const float t = Time::deltaTime();  // inside the physics step: the step length
    const float s = playerStateMachineConfiguration.PlayerConfiguration()->Speed();
    Rigidbody& body = *playerStateMachineConfiguration.PlayerRigidBody();
    Transform& player = body.transform();

    const Vector3 p = player.position();
    const Vector3 target(p.x + d.x * t * s, p.y, p.z + d.y * t * s);
    body.MovePosition(target);
    // The body moves later in this physics step, so looking at the target now faces the way he goes.
    player.LookAt(target);
}

void PlayerWalkState::UpdateAnimation() {
    const float target = joystick->Direction().magnitude();
    walkAnimationValue = target;
    const float dt = Time::deltaTime();
    if (target > currentWalkAnimationValue)
        currentWalkAnimationValue = std::min(currentWalkAnimationValue + dt, target);
    else if (target < currentWalkAnimationValue)
        currentWalkAnimationValue = std::max(currentWalkAnimationValue - dt, target);
    playerAnimatorController->SetAnimationValue(PlayerAnimationType::WalkFloat, currentWalkAnimationValue);
}
