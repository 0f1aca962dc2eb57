/*
 * Runs the quest arrow as a set of modes kept in four bool flags. Update settles whether there is
 * a live target; UpdatePosition then compares squared distances and takes the far or the close
 * branch. The far branch cancels any flight and lets OrientArrow move the arrow near the player,
 * while the close branch launches a tween flight and places the marker. The branches talk through
 * the flags: the far one raises isMoveToPos, and the close one clears it as it launches, so each
 * approach starts a single flight.
 */
#include "zones/window_quest_pointer.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace {
constexpr int kResetTrigger = Animator::StringToHash("Reset");

void SetActiveIfChanged(SceneObject& o, bool active) {
    if (o.activeSelf() != active) o.SetActive(active);
}
}  // namespace

void WindowQuestPointer::SetTarget(Transform* newTarget, bool activateImage) {
    target = newTarget;
    isActivateImage = activateImage;
}

void WindowQuestPointer::Awake() {
    // Update repeats this test, so a component lacking a reference logs one error here and then
    // stays idle.
    if (!tutorialWorkPointer || !playerTransform) {
        Log::Error("WindowQuestPointer on " + gameObject().name + " needs its arrow and the player's transform");
        return;
    }
    tutorialAnimator = tutorialWorkPointer->gameObject().GetComponent<Animator>();
}

void WindowQuestPointer::Update() {
    if (!tutorialWorkPointer || !playerTransform) return;
    SceneObject& arrow = tutorialWorkPointer->gameObject();
    if (!target) {
        SetActiveIfChanged(arrow, false);
        ShowMarker(false);
        return;
    }
    // An inactive parent counts too. The frame that drops the target leaves arrow and marker as
    // they are; the next Update finds null and hides both.
    if (target->gameObject().activeInHierarchy()) {
        SetActiveIfChanged(arrow, true);
        UpdatePosition();
    } else {
        // Dropped for good: only a step setting a target again brings the arrow back.
        target = nullptr;
    }
}

void WindowQuestPointer::UpdatePosition() {
    const Vector3 targetPosition = target->position();
    const float closeSquared = kCloseDistance * kCloseDistance;
    if ((targetPosition - playerTransform->position()).sqrMagnitude() > closeSquared) {
        // Killed before OrientArrow runs, or the flight would go on writing the arrow's position
        // and its delayed call would still turn isPlaying on.
        sequence.Kill();
        if (tutorialAnimator) {
            tutorialAnimator->speed = 0.0f;
            tutorialAnimator->SetTrigger(kResetTrigger);
        }
        isPlaying = false;
        isMoveToPos = true;
        ShowMarker(false);
        OrientArrow();
    } else {
        // Prepares the next far phase: OrientArrow will glide the arrow back from the target
        // instead of placing it beside the player in one jump.
        isMoveToPlayerPos = true;
        isMoveToPlayerPosFinished = false;
        if (isMoveToPos) {
            isMoveToPos = false;
            // The goal is worked out once, at launch. A target that moves meanwhile is followed
            // only after 0.6 + 0.1 = 0.7 s, when isPlaying turns on.
            sequence = Tween::NewSequence();
            sequence.Append(Tween::Move(*tutorialWorkPointer, targetPosition + Vector3::up() * kHoverHeight, kFlightSeconds))
                .Join(Tween::LocalRotate(*tutorialWorkPointer, Vector3(90.0f, 0.0f, 0.0f), kFlightSeconds))
                .Append(Tween::DelayedCall(kSettleSeconds, [this] {
                    isPlaying = true;
                    if (tutorialAnimator) tutorialAnimator->speed = 1.0f;
                }));
        }
        PlaceMarker();
    }
    if (isPlaying) tutorialWorkPointer->SetPosition(target->position() + Vector3::up() * kHoverHeight);
}

void WindowQuestPointer::OrientArrow() {
    Transform& arrow = *tutorialWorkPointer;
    const Vector3 p = playerTransform->position();
    const Vector3 t = target->position();
    const Quaternion towardsTarget = Quaternion::LookRotation(Vector3(t.x - p.x, 0.0f, t.z - p.z));
    // Measured from ground level 0, not from the player's height.
    const Vector3 base = Vector3(p.x, 0.0f, p.z) + Vector3::up();

    if (isMoveToPlayerPos) {
        const Vector3 goal = base + arrow.forward() * kGlideAhead;
        // At 60 frames a second the step is 6 / 60 = 0.1 of the remaining way. Frames longer than
        // 1/6 s are clamped to 1, so the arrow cannot overshoot.
        const float step = std::clamp(kGlideRate * Time::deltaTime(), 0.0f, 1.0f);
        arrow.SetPosition(Vector3::Lerp(arrow.position(), goal, step));
        arrow.SetRotation(Quaternion::Slerp(arrow.rotation(), towardsTarget, step));
        if ((arrow.position() - goal).sqrMagnitude() < kGlideArrivedDistance * kGlideArrivedDistance) {
            isMoveToPos = true;
            isMoveToPlayerPosFinished = true;
        }
    }
    // Entered in the same frame the glide arrives. Nothing here clears isMoveToPlayerPos, so the
    // glide above keeps running, but this block overwrites its result.
    if (isMoveToPlayerPosFinished) {
        isMoveToPos = true;
        // Rotation comes first because the position is built from arrow.forward().
        arrow.SetRotation(towardsTarget);
        arrow.SetPosition(base + arrow.forward() * kGuideAhead);
    }
}

Camera* WindowQuestPointer::ViewCamera() const { return main ? main : Camera::main(); }

void WindowQuestPointer::PlaceMarker() {
    Camera* camera = ViewCamera();
    if (!pointer || !camera) return;
    const Vector3 screenPoint = camera->WorldToScreenPoint(target->position());
    if (screenPoint.z <= 0.0f) {  // behind the camera: there is no place on the screen for it
        ShowMarker(false);
        return;
    }
    pointer->SetScreenPosition({screenPoint.x, screenPoint.y},
                               {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())});
    // Shown only after it has been placed, so it does not appear at its old spot.
    ShowMarker(true);
}

void WindowQuestPointer::ShowMarker(bool shown) {
    if (pointer) SetActiveIfChanged(pointer->gameObject(), shown);
}
