#pragma once
// Procedural animation for simple creatures, drawn without touching the scene. A creature's root
// carries a PoseRig that names which of its Animator's parameters mean walking, swimming, jumping
// and flying; objects below it carry a PosePart saying what they are (body, head, ear, tail, leg,
// wing, ripple). When the renderer gathers the scene it multiplies each part's local matrix by the
// part's pose for this moment, so the part's children (its shapes) breathe, trot, paddle, wag and
// flap with it, while the game only ever sees the unposed transforms.
//
// A part's object is its pivot: a leg's object sits at the hip and its shape hangs below it, a
// tail's at the root of the tail, a wing's at the shoulder. A rig need not be a creature: the
// quest pointer's arrow is a rig with one hovering part.
#include <cstdint>

#include <glm/mat4x4.hpp>

#include "platform/scene/component.h"

class Animator;

enum class PoseRole : std::uint8_t {
    /// Breathes while idle, bobs while walking, sinks low while swimming, squashes on a jump.
    Body,
    /// Nods while idle, bobs with the step, lifts out of the water while swimming.
    Head,
    /// Twitches now and then, flops with the step.
    Ear,
    /// Wags: slowly while idle, briskly while walking, sweeps while swimming.
    Tail,
    /// Swings about the hip with the gait, paddles while swimming, folds in a jump.
    Leg,
    /// Flaps while flying, rests folded.
    Wing,
    /// A ring on the water that swells and settles (a wake).
    Ripple,
    /// Bobs to and fro along its own forward axis, as an arrow over what it points at does; it
    /// stands still while its animator's speed is 0.
    Hover,
};

/// What a creature's parts follow: its Animator and the hashes of the parameters that mean
/// walking, swimming and flying (bools) and jumping (a trigger). A hash of 0 means the creature
/// never does that.
class PoseRig : public Component {
public:
    const Animator* animator = nullptr;
    int walk = 0;
    int swim = 0;
    int jump = 0;
    int fly = 0;
    /// Steps per second of the gait (each leg swings once per step pair).
    float cadence = 2.4f;
    /// How far the body sinks below its resting height while swimming.
    float swimDepth = 0.3f;
};

class PosePart : public Component {
public:
    PoseRole role = PoseRole::Body;
    /// Where in the gait this part is, in cycles (legs: the front pair 0 and 0.5, the back pair
    /// the opposite); also staggers idle motions so that two ears or two creatures differ.
    float phase = 0.0f;
    /// Left (-1) or right (+1): mirrors ears, legs and wings.
    float side = 1.0f;
    /// Scales the motion (a dog's tail wags harder than a cat's).
    float amount = 1.0f;
};

/// What a rig is doing at one moment, read once per creature.
struct PoseState {
    bool walking = false;
    bool swimming = false;
    bool flying = false;
    /// Seconds since the last jump trigger (large when there was none).
    float sinceJump = 1e9f;
    /// Seconds of animation so far: the world clock times the animator's playback speed.
    float time = 0.0f;
};

/// Reads `rig`'s animator at world time `now`.
PoseState ReadPose(const PoseRig& rig, double now);

/// The matrix applied after `part`'s local matrix for `state`.
glm::mat4 PoseMatrix(const PosePart& part, const PoseRig& rig, const PoseState& state);
