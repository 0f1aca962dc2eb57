#include "platform/render/motion_tracks.h"

#include <algorithm>
#include <cmath>

namespace {
// Memories of objects not seen for this many frames drawn are dropped (checked that often).
constexpr long long kForgetFrames = 600;
// Seconds over which speeds are smoothed: a physics step moving a body every other frame drawn
// should not make it stutter between walking and standing.
constexpr float kSpeedSmoothing = 0.12f;
// A lowest point that moves less than this (world units per second) counts as level, and level
// for this long counts as resting on the ground.
constexpr float kLevelClimb = 0.3f;
constexpr float kRestSeconds = 0.15f;

float Share(float smoothing, float dt) { return dt > 0.0f ? 1.0f - std::exp(-dt / smoothing) : 0.0f; }
}  // namespace

MotionTracks::MotionTracks() { tracks_.reserve(512); }

void MotionTracks::BeginFrame(double time) {
    ++frame_;
    deltaTime_ = frame_ > 1 && time > time_ ? static_cast<float>(time - time_) : 0.0f;
    time_ = time;
    if (frame_ % kForgetFrames == 0)
        for (auto it = tracks_.begin(); it != tracks_.end();)
            it = it->second.seenFrame < frame_ - kForgetFrames ? tracks_.erase(it) : std::next(it);
}

MotionTrack& MotionTracks::Observe(const SceneObject& object, Vector3 local, Vector3 world) {
    MotionTrack& t = tracks_[&object];
    const bool continuous = t.seenFrame == frame_ - 1 && t.known;
    if (t.seenFrame == frame_) return t;  // seen twice in one frame: keep the first
    if (!continuous) {
        t = MotionTrack{};
    } else if (deltaTime_ > 0.0f) {
        const Vector3 moved = local - t.localPosition;
        const float stride = std::sqrt(moved.x * moved.x + moved.z * moved.z);
        const float share = Share(kSpeedSmoothing, deltaTime_);
        t.speed += (stride / deltaTime_ - t.speed) * share;
        const Vector3 went = world - t.worldPosition;
        const Vector3 velocity(went.x / deltaTime_, 0.0f, went.z / deltaTime_);
        t.worldVelocity = t.worldVelocity + (velocity - t.worldVelocity) * share;
        // A stride of 1.6 heights per cycle looks like walking, neither skating nor tripping.
        t.phase = std::fmod(t.phase + stride / (1.6f * t.gaitHeight) * 6.2831853f, 6.2831853f);
    }
    t.localPosition = local;
    t.worldPosition = world;
    t.seenFrame = frame_;
    return t;
}

void MotionTracks::Settle(MotionTrack& t, float lowest, float dt) {
    if (!t.known) {
        t.known = true;
        t.ground = lowest;
        t.lowest = lowest;
        t.climb = 0;
        return;
    }
    if (dt <= 0.0f) return;
    t.climb = (lowest - t.lowest) / dt;
    t.levelFor = std::abs(t.climb) < kLevelClimb ? t.levelFor + dt : 0.0f;
    // In the air the ground stays where it was left, unless it went lower since.
    t.ground = t.levelFor >= kRestSeconds ? lowest : std::min(t.ground, lowest);
    t.lowest = lowest;
}
