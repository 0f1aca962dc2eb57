#pragma once
// Drives the real camera on its object from the virtual cameras.
//
// Every LateUpdate, after all of the game's (it has a high execution order), the brain moves the
// virtual cameras to their targets and picks the live one: the enabled, active virtual camera of
// its world with the highest Priority, the most recently enabled among equals. When that changes it
// blends from wherever the camera is at that moment to the new one (position lerp, rotation slerp,
// lens lerp) over defaultBlend; the new camera may keep moving during the blend. The very first live
// camera, and any camera that follows a spell without one, is cut to. With no live camera the real
// camera stays where it is.
#include "platform/camera/virtual_camera.h"
#include "platform/event/event.h"
#include "platform/scene/component.h"

class Camera;

enum class CameraBlendStyle { Cut, EaseInOut, Linear };

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;
};

class CameraBrain : public Component {
public:
    static constexpr int kExecutionOrder = 10000;
    CameraBrain() { executionOrder = kExecutionOrder; }

    CameraBlendDefinition defaultBlend;
    /// Blends count unscaled time when set.
    bool ignoreTimeScale = false;

    VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
    bool IsBlending() const { return blending_; }
    /// 0 at the start of a blend, 1 when done (1 when not blending).
    float BlendWeight() const;

    /// Raised when the live camera changes: (incoming, outgoing); either may be null.
    Event<VirtualCamera*, VirtualCamera*> LiveCameraChanged;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    VirtualCamera* Choose() const;
    CameraPose CurrentPose() const;
    void Apply(const CameraPose& pose, bool lens);

    Camera* camera_ = nullptr;
    bool warnedNoCamera_ = false;
    WeakRef<VirtualCamera> active_;
    bool hadActive_ = false;
    bool blending_ = false;
    CameraBlendStyle blendStyle_ = CameraBlendStyle::EaseInOut;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    CameraPose blendFrom_;
};
