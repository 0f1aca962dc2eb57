/*
 * Computes creature motion as a function of time, with no memory between calls. ReadPose turns the
 * animator's parameters into a PoseState, and PoseMatrix combines that state with a part's role,
 * phase and amount into a matrix. Where a role has several motions the first matching check wins,
 * so a jump overrides swimming and swimming overrides walking.
 */
#include "platform/render/pose.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "platform/animation/animator.h"

namespace {
constexpr float kTau = 6.2831853f;
constexpr float kDeg = 0.017453292f;
// How long the jump's squash and tuck last.
constexpr float kJumpSeconds = 0.45f;

// Phase counts in cycles, so parts at 0 and 0.5 move exactly opposite.
float Wave(float cyclesPerSecond, float t, float phase) { return std::sin(kTau * (cyclesPerSecond * t + phase)); }

// Translation, then yaw (y), pitch (x) and roll (z) in degrees, then scale: the order a pivot takes them.
glm::mat4 Pose(glm::vec3 move, float yaw, float pitch, float roll, glm::vec3 scale = glm::vec3(1.0f)) {
    // Each glm call multiplies on the right, so a point is scaled first and moved last.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), move);
    if (yaw != 0.0f) m = glm::rotate(m, yaw * kDeg, glm::vec3(0, 1, 0));
    if (pitch != 0.0f) m = glm::rotate(m, pitch * kDeg, glm::vec3(1, 0, 0));
    if (roll != 0.0f) m = glm::rotate(m, roll * kDeg, glm::vec3(0, 0, 1));
    return glm::scale(m, scale);
}

// 0..1..0 over the jump, 0 outside it.
float JumpArc(const PoseState& s) {
    // Halfway, at 0.225 s, the arc reaches 1; the default sinceJump of 1e9 falls outside and gives
    // 0.
    if (s.sinceJump < 0.0f || s.sinceJump >= kJumpSeconds) return 0.0f;
    return std::sin(3.14159265f * s.sinceJump / kJumpSeconds);
}
}  // namespace

PoseState ReadPose(const PoseRig& rig, double now) {
    PoseState s;
    const Animator* a = rig.animator;
    const float speed = a ? a->speed : 1.0f;
    // A speed of 0 pins the time to 0, so each wave holds the value its phase gives.
    s.time = static_cast<float>(now) * speed;
    if (!a) return s;
    s.walking = rig.walk != 0 && a->GetBool(rig.walk);
    s.swimming = rig.swim != 0 && a->GetBool(rig.swim);
    s.flying = rig.fly != 0 && a->GetBool(rig.fly);
    // Subtracting before narrowing to float keeps short intervals precise when the clock is large.
    // At speed 2 the jump takes 0.225 world seconds.
    if (rig.jump != 0) s.sinceJump = static_cast<float>(now - a->LastTriggerTime(rig.jump)) * speed;
    return s;
}

glm::mat4 PoseMatrix(const PosePart& part, const PoseRig& rig, const PoseState& s) {
    const float t = s.time, ph = part.phase, k = part.amount;
    const float gait = rig.cadence * 0.5f;  // leg cycles per second
    const float jump = JumpArc(s);
    switch (part.role) {
        case PoseRole::Body: {
            // At the peak the scale is 0.9, 1.25, 0.9, which keeps the volume nearly constant.
            if (jump > 0.0f) return Pose({0, 0.05f * jump, 0}, 0, -12.0f * jump, 0, {1 - 0.1f * jump, 1 + 0.25f * jump, 1 - 0.1f * jump});
            if (s.swimming)
                return Pose({0, -rig.swimDepth + 0.03f * Wave(0.9f, t, ph), 0}, 0, -8.0f, 3.0f * Wave(0.45f, t, ph));
            if (s.walking || s.flying) {
                // The absolute value gives two bobs per leg cycle, one per step: at cadence 2.4,
                // gait is 1.2 and the body bobs 2.4 times a second.
                const float bob = std::fabs(Wave(gait, t, ph));
                return Pose({0, 0.05f * k * bob, 0}, 0, 0, 2.5f * Wave(gait, t, ph));
            }
            const float breath = Wave(0.4f, t, ph);
            return Pose({}, 0, 0, 0, {1 + 0.015f * breath, 1 + 0.03f * breath, 1 + 0.01f * breath});
        }
        case PoseRole::Head:
            if (s.swimming) return Pose({0, 0.06f, 0}, 10.0f * Wave(0.3f, t, ph), -18.0f, 0);
            if (s.walking) return Pose({}, 0, 5.0f * Wave(rig.cadence, t, ph), 0);
            return Pose({}, 12.0f * Wave(0.11f, t, ph), 4.0f * Wave(0.25f, t, ph), 0);
        case PoseRole::Ear: {
            if (s.swimming) return Pose({}, 0, 25.0f, 0);  // laid back out of the water
            if (s.walking) return Pose({}, 0, 0, part.side * 10.0f * k * Wave(rig.cadence, t, ph));
            // A quick flick every few seconds.
            const float w = std::fmod(t / 3.1f + ph, 1.0f);
            // The flick fills 8% of a 3.1 s cycle, about a quarter of a second.
            const float flick = w < 0.08f ? std::sin(3.14159265f * w / 0.08f) : 0.0f;
            return Pose({}, 0, 0, part.side * 18.0f * k * flick);
        }
        case PoseRole::Tail:
            if (s.swimming) return Pose({}, 30.0f * k * Wave(0.8f, t, ph), 0, 0);
            if (s.walking) return Pose({}, 28.0f * k * Wave(rig.cadence * 0.75f, t, ph), 0, 0);
            return Pose({}, 12.0f * k * Wave(0.5f, t, ph), 0, 0);
        case PoseRole::Leg:
            if (jump > 0.0f) return Pose({}, 0, -35.0f * jump, 0);
            if (s.swimming) return Pose({}, 0, 45.0f * Wave(1.6f, t, ph), 0);
            if (s.walking) return Pose({}, 0, 32.0f * k * Wave(gait, t, ph), 0);
            return glm::mat4(1.0f);
        case PoseRole::Wing:
            if (s.flying) return Pose({}, 0, 0, part.side * (10.0f + 45.0f * Wave(4.0f, t, ph)));
            return Pose({}, 0, 0, part.side * -75.0f);  // folded down along the body
        case PoseRole::Ripple: {
            // Ranges from 0.85 to 1.15, applied to x and z only so the ring stays flat.
            const float swell = 0.85f + 0.3f * (0.5f + 0.5f * Wave(0.7f, t, ph));
            return Pose({}, 0, 0, 0, {swell, 1, swell});
        }
        case PoseRole::Hover:
            return Pose({0, 0, 0.3f * k * Wave(1.4f, t, ph)}, 0, 0, 0);
    }
    // Reached only if role holds a value outside the enum; the part then stays unposed.
    return glm::mat4(1.0f);
}
