/*
 * Computes where a shake stands at a given progress. OffsetAt picks the segment that holds the
 * progress, Waypoints replays the random walk from the seed up to the two ends of that segment,
 * and an eased blend of the two is the offset. Each replay must draw the same numbers in the same
 * order, or the path would jump between frames.
 */
#include "platform/tween/shake_path.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

namespace {
constexpr int kMaxSegments = 1024;

// Small, fast and fully determined by its seed; shakes must not draw from the game's generator.
struct Xorshift {
    std::uint32_t s;
    // A zero state would stay zero through every shift and xor, so a zero seed is swapped for a
    // fixed constant.
    explicit Xorshift(std::uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
};

Vector3 RandomDirection(Xorshift& rng) {
    float z = rng.Range(-1.0f, 1.0f);
    float a = rng.Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * Mathf::Cos(a), r * Mathf::Sin(a), z};
}

// `v` turned by a random angle of at most maxDegrees about a random axis perpendicular to it.
Vector3 Turn(Vector3 v, float maxDegrees, Xorshift& rng) {
    Vector3 axis = Vector3::Cross(v, RandomDirection(rng));
    float angle = rng.Range(-maxDegrees, maxDegrees);
    // A random direction almost parallel to `v` gives no usable axis; `v` is then kept as it is.
    if (axis.sqrMagnitude() < 1e-8f) return v;
    return Quaternion::AngleAxis(angle, axis) * v;
}
}  // namespace

int ShakePath::SegmentsFor(float duration, int vibrato) {
    float n = static_cast<float>(vibrato) * duration;
    // Written as a negated test so that NaN also gets the minimum.
    if (!(n >= 2.0f)) return 2;
    return std::min(static_cast<int>(n), kMaxSegments);
}

void ShakePath::Waypoints(int i, Vector3& a, Vector3& b) const {
    const int n = std::clamp(segments, 2, kMaxSegments);
    i = std::clamp(i, 0, n - 1);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    Xorshift rng(seed);
    Vector3 dir = RandomDirection(rng);
    a = Vector3::zero();
    b = Vector3::zero();
    for (int k = 1; k <= i + 1; ++k) {
        Vector3 offset{};
        if (k < n) {
            if (k > 1) dir = Turn(-dir, spread, rng);
            // With 10 segments, waypoint 1 has 0.9 of the strength and waypoint 9 has 0.1.
            float fade = fadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
            offset = Vector3::Scale(dir, strength) * fade;
        }
        if (k == i) a = offset;
        if (k == i + 1) b = offset;
    }
}

Vector3 ShakePath::OffsetAt(float t, Ease ease) const {
    const int n = std::clamp(segments, 2, kMaxSegments);
    if (!(t > 0.0f) || t >= 1.0f) return Vector3::zero();
    float x = t * static_cast<float>(n);
    int i = std::min(static_cast<int>(x), n - 1);
    // With 10 segments, t = 0.25 gives x = 2.5: halfway between waypoints 2 and 3.
    float u = EaseValue(ease, x - static_cast<float>(i));
    Vector3 a, b;
    Waypoints(i, a, b);
    return a * (1.0f - u) + b * u;
}
