/*
 * Plays the landing as one coroutine paced by fixed waits: each step starts its tweens, then
 * sleeps for their length, where boarding polls the handles. The character stays in the boat's
 * hierarchy until the closing steps detach him.
 */
#include "player/player_to_walk_state.h"

#include "framework/bootstrap.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "player/camera_change_system.h"
#include "player/player_animator_controller.h"

Routine PlayerToWalkState::TransferRoutine() {
    ship->gameObject().layer = kAshoreLayer;
    Tolvar::Bootstrap::InScene("PlayerToWalkState's landing").GetSystem<CameraChangeSystem>().ChangeCamera(CameraType::Walk);
    playerAnimatorController->SetAnimationValue(PlayerAnimationType::Idle, true);
    playerAnimatorController->SetAnimationValue(PlayerAnimationType::Sitting, false);
    const Vector3 edge = movePos->position();  // taken now: the boat may drift on during the turn
    Tween::LookAt(*player, edge, 0.15f);
    co_await WaitSeconds(0.15f);

    // Ends a turn that may still be running, so it cannot work against the jump on the same
    // transform.
    Tween::Kill(*player);
    playerAnimatorController->SetAnimationValue(PlayerAnimationType::Jump);
    co_await WaitSeconds(0.3f);

    Tween::Jump(*player, edge, 1.0f, 1, 1.0f);
    co_await WaitSeconds(1.0f);

    Tween::Kill(*player);
    playerAnimatorController->SetAnimationValue(PlayerAnimationType::Idle, false);
    playerAnimatorController->SetAnimationValue(PlayerAnimationType::Walk, true);
    playerAnimatorController->SetAnimationValue(PlayerAnimationType::WalkFloat, 0.5f);
    const Vector3 exit = toJumpPos->position();
    Tween::Move(*player, exit, 1.5f);
    // Runs alongside the walk; the wait below covers the longer of the two, 1.5 s against 0.1 s.
    Tween::LookAt(*player, exit, 0.1f);
    co_await WaitSeconds(1.5f);

    playerAnimatorController->SetAnimationValue(PlayerAnimationType::Walk, false);
    playerAnimatorController->SetAnimationValue(PlayerAnimationType::WalkFloat, 0.0f);
    // Detached with his world pose kept, and before the body turns dynamic, so physics never
    // drives him as the boat's child.
    player->SetParent(nullptr, true);
    if (Rigidbody* body = player->gameObject().GetComponent<Rigidbody>()) body->isKinematic = false;
    // Last, because it reports the hand-over as finished.
    IsReadyToLeave = true;
}
