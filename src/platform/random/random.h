#pragma once
// The engine's random numbers: one seedable generator per game, the current world's.
//
// The generator is xoshiro128** (Blackman and Vigna), seeded through SplitMix64, with integer-only
// arithmetic underneath, so a seed gives the same draws on every platform and compiler. The shapes
// (circle, sphere, rotation) use rejection sampling on integer grids and IEEE-exact operations
// (no sin/cos, whose last bits differ between C libraries). Before any InitState a world's
// generator starts from a fixed seed, so an unseeded run is still reproducible.
#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

/// The raw generator, usable on its own where a system wants a stream of its own.
class Xoshiro128 {
public:
    struct State {
        std::uint32_t s[4] = {};
        bool operator==(const State&) const = default;
    };

    explicit Xoshiro128(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t Next();
    const State& state() const { return state_; }
    /// An all-zero state would only ever yield zeros; it is replaced by the state of seed 0.
    void SetState(const State& state);

private:
    State state_;
};

namespace random_detail {
/// The top 24 bits as a float in [0, 1], both ends reachable: 0 -> 0, all ones -> 1.
inline float UnitFloat(std::uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }
}  // namespace random_detail

class Random {
public:
    using State = Xoshiro128::State;

    static void InitState(int seed);
    /// Save and restore the position in the sequence.
    static State state();
    static void SetState(const State& state);

    /// An integer in [minInclusive, maxExclusive), uniform and unbiased; minInclusive when
    /// maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    /// A float between the two, both included (the order of the two does not matter).
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1], both included.
    static float value();
    /// A point inside or on the circle of radius 1.
    static Vector2 insideUnitCircle();
    /// A point inside or on the sphere of radius 1.
    static Vector3 insideUnitSphere();
    /// A point on the sphere of radius 1.
    static Vector3 onUnitSphere();
    /// A uniformly distributed rotation.
    static Quaternion rotation();
};
