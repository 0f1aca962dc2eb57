/*
 * Each LateUpdate refreshes the virtual cameras' poses, chooses one and writes its pose, or a
 * blend towards it, to this object's transform and Camera. The chosen one is held by a weak
 * reference between frames, and a change of choice either starts a blend from the current pose or
 * cuts. Without a Camera the transform is still driven.
 */
#include "platform/camera/camera_brain.h"

#include "platform/camera/camera.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace {
// Smoothstep has zero slope at both ends: 0.25 gives about 0.156, and 0.5 stays 0.5.
float Ease(CameraBlendStyle style, float t) {
    t = Mathf::Clamp01(t);
    return style == CameraBlendStyle::EaseInOut ? t * t * (3.0f - 2.0f * t) : t;
}
}  // namespace

void CameraBrain::Awake() { camera_ = gameObject().GetComponent<Camera>(); }

void CameraBrain::Start() {
    // Looked up again here: outside a batch the Camera may have been added after the brain.
    if (!camera_) camera_ = gameObject().GetComponent<Camera>();
    if (!camera_ && !warnedNoCamera_) {
        warnedNoCamera_ = true;
        Log::Warning("CAMERA: the brain on '" + gameObject().name + "' has no Camera beside it; only its transform is driven");
    }
}

float CameraBrain::BlendWeight() const {
    // The zero-length test also guards the division below.
    if (!blending_ || blendDuration_ <= 0.0f) return 1.0f;
    return Ease(blendStyle_, blendElapsed_ / blendDuration_);
}

VirtualCamera* CameraBrain::Choose() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* vc : VirtualCamera::LiveCameras(world())) {
        if (!vc->isActiveAndEnabled()) continue;
        // Ties go to the higher activation order, so the order of the list does not decide them.
        if (!best || vc->Priority > best->Priority ||
            (vc->Priority == best->Priority && vc->activationOrder() > best->activationOrder()))
            best = vc;
    }
    return best;
}

CameraPose CameraBrain::CurrentPose() const {
    const Transform& t = transform();
    CameraPose p{t.position(), t.rotation(), 60.0f, 5.0f};
    if (camera_) {
        p.fieldOfView = camera_->fieldOfView();
        p.orthographicSize = camera_->orthographicSize();
    }
    return p;
}

void CameraBrain::Apply(const CameraPose& pose, bool lens) {
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (camera_ && lens) {
        camera_->SetFieldOfView(pose.fieldOfView);
        camera_->SetOrthographicSize(pose.orthographicSize);
    }
}

void CameraBrain::LateUpdate() {
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Poses move before the choice, so a camera going live this frame already has its new pose.
    for (VirtualCamera* vc : VirtualCamera::LiveCameras(world())) vc->UpdatePose(dt);

    VirtualCamera* best = Choose();
    VirtualCamera* previous = active_.get();
    // A null reference alone could also mean that nothing was live before; hadActive_ tells the
    // two apart, and a destroyed camera can still be blended away from.
    const bool lostActive = hadActive_ && !previous;  // the live one was destroyed
    if (best != previous || lostActive) {
        const bool canBlend = previous != nullptr || lostActive;
        if (best && canBlend && defaultBlend.style != CameraBlendStyle::Cut && defaultBlend.time > 0.0f) {
            blendFrom_ = CurrentPose();  // mid-blend too: the new blend starts from what is on screen
            blending_ = true;
            blendStyle_ = defaultBlend.style;
            // The frame of the change has weight 0 and so holds the old pose; time counts from the
            // next LateUpdate.
            blendElapsed_ = 0.0f;
            blendDuration_ = defaultBlend.time;
        } else {
            blending_ = false;
        }
        // Stored before the event is raised, so handlers already see the new camera as active.
        active_ = best;
        hadActive_ = best != nullptr;
        LiveCameraChanged.Invoke(best, previous);
        best = active_.get();  // a handler may have destroyed it
        if (!best) {
            // hadActive_ stays true here, so the next LateUpdate treats this as a lost camera and
            // may blend from the pose held now.
            blending_ = false;
            return;
        }
    } else if (blending_) {
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendDuration_) blending_ = false;
    }
    if (!best) return;

    CameraPose target = best->State();
    const bool lens = best->overrideLens;
    if (!lens) {  // the camera keeps the lens it had when this one went live
        CameraPose kept = blending_ ? blendFrom_ : CurrentPose();
        target.fieldOfView = kept.fieldOfView;
        target.orthographicSize = kept.orthographicSize;
    }
    // Once blending_ is off the target is applied directly, so the camera follows it exactly from
    // then on.
    Apply(blending_ ? CameraPose::Lerp(blendFrom_, target, BlendWeight()) : target, lens);
}
