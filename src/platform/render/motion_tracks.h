#pragma once
// What the renderer remembers of the things that move, from one frame drawn to the next: how fast
// they go and how far their stride has come (for the walk cycle), where the ground under them is
// while they are in the air (for the shadow), and when they last left foam (for the wake).
//
// The scene is only read. An object's memory is keyed by the object and starts afresh when the
// object was not seen in the frame drawn before (pulled from a pool, shown again); memories of
// objects gone a while are dropped. Once every moving object has been seen, a frame allocates
// nothing.
#include <unordered_map>

#include "platform/math/vector.h"

class SceneObject;

struct MotionTrack {
    /// Where it was this frame: in its parent's space and in the world.
    Vector3 localPosition, worldPosition;
    /// Speed across the ground (x, z) in its parent's space, smoothed: a character sitting in a
    /// sailing boat is not walking.
    float speed = 0;
    /// Velocity across the ground in the world, smoothed (y stays 0).
    Vector3 worldVelocity;
    /// How fast its lowest point rises, world units per second (unsmoothed).
    float climb = 0;
    /// The stride, in radians; it advances with the distance walked.
    float phase = 0;
    /// The height its walk is scaled for: that of its rigged shape, as seen last frame.
    float gaitHeight = 1;
    /// The ground under it: where it last rested, lower if it went lower since.
    float ground = 0;
    /// Its lowest point last frame, and how long that has stayed level.
    float lowest = 0;
    float levelFor = 0;
    /// World time it last left a puff of foam.
    double lastFoam = -1;
    /// It has splashed out of the water and not settled back in since.
    bool splashed = false;
    /// False the first frame it is seen (or seen again): there is nothing to compare with yet.
    bool known = false;
    long long seenFrame = -1;
};

class MotionTracks {
public:
    MotionTracks();

    /// Starts a frame drawn at world time `time`.
    void BeginFrame(double time);
    /// The memory of `object`, brought up to this frame's position.
    MotionTrack& Observe(const SceneObject& object, Vector3 localPosition, Vector3 worldPosition);
    /// Notes the lowest point of what it shows this frame, which moves its ground.
    static void Settle(MotionTrack& track, float lowest, float deltaTime);

    /// World seconds since the last frame drawn (0 when the clock has not moved).
    float deltaTime() const { return deltaTime_; }
    double time() const { return time_; }

    /// How many objects are remembered.
    size_t size() const { return tracks_.size(); }

private:
    std::unordered_map<const SceneObject*, MotionTrack> tracks_;
    long long frame_ = 0;
    double time_ = 0;
    float deltaTime_ = 0;
};
