/*
 * Keeps a list of enabled virtual cameras per world and moves a camera towards its targets.
 * Enabling appends it, numbers it and arms snap_; disabling takes it off. UpdatePose first sets
 * the position from Follow, then turns towards LookAt from that new position. LeadFor carries the
 * target's last position and the current lead from one update to the next.
 */
#include "platform/camera/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace {
// A world's live virtual cameras, reserved like the cameras' list, and its count of enables.
struct LiveVirtualCameras {
    LiveVirtualCameras() { list.reserve(32); }
    std::vector<VirtualCamera*> list;
    long long activations = 0;
};

void Forget(VirtualCamera& c) {
    if (LiveVirtualCameras* live = c.world().FindContext<LiveVirtualCameras>()) std::erase(live->list, &c);
}

// Share of the remaining gap closed in dt when the gap shrinks by e every `damping` seconds.
float Approach(float damping, float dt) {
    if (damping <= 0.0f) return 1.0f;
    if (dt <= 0.0f) return 0.0f;
    // With damping 0.5, a dt of 0.5 closes 1 - 1/e, about 63% of the gap. Two steps of 0.25 close
    // the same share, so the approach to a fixed goal does not depend on the frame rate.
    return 1.0f - Mathf::Exp(-dt / damping);
}
}  // namespace

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    t = Mathf::Clamp01(t);
    return {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
            Mathf::Lerp(a.fieldOfView, b.fieldOfView, t), Mathf::Lerp(a.orthographicSize, b.orthographicSize, t)};
}

// As for Camera: OnDisable has normally taken it off the list already.
VirtualCamera::~VirtualCamera() {
    if (isActiveAndEnabled()) Forget(*this);
}

const std::vector<VirtualCamera*>& VirtualCamera::LiveCameras(World& world) { return world.Context<LiveVirtualCameras>().list; }

void VirtualCamera::OnEnable() {
    // Keeps the camera from being listed twice if it is already there.
    Forget(*this);
    LiveVirtualCameras& live = world().Context<LiveVirtualCameras>();
    live.list.push_back(this);
    activationOrder_ = ++live.activations;
    snap_ = true;
}

void VirtualCamera::OnDisable() { Forget(*this); }

CameraPose VirtualCamera::State() const {
    const Transform& t = transform();
    return {t.position(), t.rotation(), fieldOfView, orthographicSize};
}

void VirtualCamera::UpdatePose(float dt) {
    const long long frame = world().frameCount();
    // A second pass in the same frame would apply the damping twice.
    if (updatedFrame_ == frame) return;
    updatedFrame_ = frame;
    Transform& t = transform();
    if (Follow) {
        const Vector3 target = Follow->position();
        const Input& screen = world().input();
        const bool wide = wideScreenFollowOffset && screen.screenWidth() > screen.screenHeight();
        const Vector3 framed = wide ? *wideScreenFollowOffset : followOffset;
        Vector3 offset = offsetInTargetSpace ? Follow->rotation() * framed : framed;
        Vector3 goal = target + offset + LeadFor(target, dt);
        t.SetPosition(snap_ ? goal : Vector3::LerpUnclamped(t.position(), goal, Approach(followDamping, dt)));
    }
    if (LookAt) {
        Vector3 dir = LookAt->position() - t.position();
        if (dir.sqrMagnitude() > 1e-10f) {
            Quaternion goal = Quaternion::LookRotation(dir);
            t.SetRotation(snap_ ? goal : Quaternion::Slerp(t.rotation(), goal, Approach(lookAtDamping, dt)));
        }
    }
    // Cleared even without targets, so a target assigned later is approached with damping.
    snap_ = false;
}

Vector3 VirtualCamera::LeadFor(Vector3 target, float dt) {
    if (snap_ || lookAheadTime <= 0.0f) {
        lead_ = {};
    } else if (dt > 0.0f) {
        const Vector3 moved = target - lastTargetPosition_;
        // A move of 0.1 along x in a dt of 0.02 with lookAheadTime 0.5 wants a lead of 2.5; a
        // lookAheadDistance of 2 cuts it to 2.
        Vector3 wanted = Vector3(moved.x, 0.0f, moved.z) * (lookAheadTime / dt);
        if (lookAheadDistance > 0.0f) wanted = Vector3::ClampMagnitude(wanted, lookAheadDistance);
        lead_ = Vector3::LerpUnclamped(lead_, wanted, Approach(lookAheadDamping, dt));
    }
    // Stored even when dt is 0, so movement in such a frame does not count as speed in the next.
    lastTargetPosition_ = target;
    return lead_;
}
