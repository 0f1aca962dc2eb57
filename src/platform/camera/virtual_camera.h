#pragma once
// A virtual camera: a pose and a lens that the real camera may take. The CameraBrain on the real
// camera makes the enabled virtual camera with the highest Priority live and blends to it.
//
// Its own transform is its pose. With a Follow target it moves to the target's position plus
// `followOffset` (in world axes, or in the target's axes with offsetInTargetSpace); with a LookAt
// target it turns to face that target. Without targets it keeps the pose it was placed at. The
// brain moves it once per frame, after the game's LateUpdates, so it sees where things ended up.
//
// With a look-ahead the followed point runs ahead of a moving target, so that more of the way it
// is going is in view: by its velocity across the ground (x and z; measured from how it moved
// since the last frame) times lookAheadTime, at most lookAheadDistance away, eased in and out with
// lookAheadDamping so that steering and stopping do not jolt the view.
//
// Follow and LookAt are not owned; clear them before destroying what they point at.
#include <optional>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/component.h"

/// What a camera shows: where from, which way, and through which lens.
struct CameraPose {
    Vector3 position{};
    Quaternion rotation{};
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;

    /// Position and lens lerp, rotation slerps; `t` is clamped to 0..1.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

/// How a virtual camera ranks, follows and sees. A base of VirtualCamera, so one assignment sets
/// them all; the targets are scene wiring and stay on the camera.
struct VirtualCameraSettings {
    /// Higher wins. Equal priorities go to the one enabled most recently.
    int Priority = 10;
    Vector3 followOffset{0.0f, 0.0f, -10.0f};
    /// Where it stands instead on a screen wider than tall (a phone on its side), when set: a view
    /// authored for an upright screen may frame its target too low there, its field of view
    /// fitted shorter. The camera glides over (followDamping) when the screen turns.
    std::optional<Vector3> wideScreenFollowOffset{};
    bool offsetInTargetSpace = false;
    /// Seconds for the remaining distance to shrink by the factor e (0: rigid). The first update
    /// after being enabled always snaps.
    float followDamping = 0.0f;
    float lookAtDamping = 0.0f;
    /// Seconds of the target's ground velocity the followed point leads by (0: no look-ahead).
    float lookAheadTime = 0.0f;
    /// The farthest the followed point leads the target, in world units (0: no limit).
    float lookAheadDistance = 0.0f;
    /// Seconds for the lead to close the gap to the wanted one by the factor e (0: at once).
    float lookAheadDamping = 0.0f;

    /// The lens it wants. Without overrideLens the real camera keeps its own.
    bool overrideLens = true;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
};

class VirtualCamera : public Component, public VirtualCameraSettings {
public:
    ~VirtualCamera() override;

    Transform* Follow = nullptr;
    Transform* LookAt = nullptr;

    /// Its pose now (transform and lens).
    CameraPose State() const;
    /// How far, in world axes, the followed point leads the Follow target now.
    Vector3 lookAheadLead() const { return lead_; }
    /// Moves towards its targets; at most once per frame, whoever asks. Called by the brain.
    void UpdatePose(float deltaTime);

    /// Increases every time a virtual camera of its world is enabled; breaks priority ties.
    long long activationOrder() const { return activationOrder_; }

    /// Live virtual cameras of a world, in the order they were enabled.
    static const std::vector<VirtualCamera*>& LiveCameras(World& world);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 LeadFor(Vector3 targetPosition, float deltaTime);

    long long activationOrder_ = 0;
    Vector3 lead_{};
    Vector3 lastTargetPosition_{};
    long long updatedFrame_ = -1;
    bool snap_ = true;
};
