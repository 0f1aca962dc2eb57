#include "player/player_to_ship_state.h"

#include "framework/bootstrap.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "player/camera_change_system.h"
#include "player/player_animator_controller.h"

Routine PlayerToShipState::TransferRoutine() {
    // The steps wait for their tweens by polling the tween handles rather than through completion
    // callbacks: a callback would write into this routine's frame, which may be gone by then (the
    // routine dies with its component, the tweens do not), and a tween killed from elsewhere would
    // leave the sequence waiting for ever.
    playerAnimatorController->SetAnimationValue(PlayerAnimationType::Walk, true);
    playerAnimatorController->SetAnimationValue(PlayerAnimationType::WalkFloat, 0.5f);
    const Vector3 edge = movePos->position();
    TweenHandle firstStep = Tween::Move(*player, edge, 0.3f);
    Tween::LookAt(*player, edge, 0.3f);
    while (firstStep.IsActive()) co_await NextFrame();

    playerAnimatorController->SetAnimationValue(PlayerAnimationType::Walk, false);
    playerAnimatorController->SetAnimationValue(PlayerAnimationType::WalkFloat, 0.0f);
    TweenHandle secondStep = Tween::LookAt(*player, toJumpPos->position(), 0.2f);
    while (secondStep.IsActive()) co_await NextFrame();

    playerAnimatorController->SetAnimationValue(PlayerAnimationType::Jump);
    co_await WaitSeconds(0.2f);

    playerAnimatorController->SetAnimationValue(PlayerAnimationType::Sitting);
    Tween::LocalJump(*player, Vector3::zero(), 1.4f, 1, 0.3f);  // onto the seat's origin
    co_await WaitSeconds(0.3f);

    Tolvar::Bootstrap::InScene("PlayerToShipState's boarding").GetSystem<CameraChangeSystem>().ChangeCamera(CameraType::Ship);
    ship->gameObject().layer = kAboardLayer;
    IsReadyToLeave = true;
}
