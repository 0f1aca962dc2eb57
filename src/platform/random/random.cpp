#include "platform/random/random.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/world.h"

namespace {
constexpr std::uint64_t kDefaultSeed = 0;

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

Xoshiro128& Engine() { return World::Current().random(); }

// Coordinates are odd integers in [-(2^24 - 1), 2^24 - 1], i.e. multiples of 2^-24 in (-1, 1):
// symmetric around zero, exact in a float, and their squares sum exactly in 64 bits.
constexpr std::int64_t kUnitSquared = std::int64_t{1} << 48;
// Points this close to the centre give a coarse direction, so the sphere and rotation skip them.
constexpr std::int64_t kMinDirectionSquared = std::int64_t{1} << 40;
constexpr float kCoordScale = 1.0f / 16777216.0f;

std::int64_t Coord(Xoshiro128& g) { return static_cast<std::int64_t>(g.Next() >> 8) * 2 - 16777215; }

template <int N>
std::int64_t InsideBall(Xoshiro128& g, std::int64_t (&c)[N], std::int64_t minSquared) {
    for (;;) {
        std::int64_t sq = 0;
        for (auto& v : c) {
            v = Coord(g);
            sq += v * v;
        }
        if (sq <= kUnitSquared && sq >= minSquared) return sq;
    }
}

// Divides by the length in double: sqrt and division are correctly rounded everywhere.
float Normalised(std::int64_t v, double length) { return static_cast<float>(static_cast<double>(v) / length); }
}  // namespace

void Xoshiro128::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
    SetState({{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
               static_cast<std::uint32_t>(b >> 32)}});
}

void Xoshiro128::SetState(const State& state) {
    if (state == State{}) {
        Seed(kDefaultSeed);
        return;
    }
    state_ = state;
}

std::uint32_t Xoshiro128::Next() {
    std::uint32_t* s = state_.s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

void Random::InitState(int seed) { Engine().Seed(static_cast<std::uint32_t>(seed)); }
Random::State Random::state() { return Engine().state(); }
void Random::SetState(const State& state) { Engine().SetState(state); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: the top half of x * span is uniform once the low half is
    // outside the short first interval.
    std::uint64_t m = static_cast<std::uint64_t>(Engine().Next()) * span;
    if (static_cast<std::uint32_t>(m) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(m) < threshold) m = static_cast<std::uint64_t>(Engine().Next()) * span;
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(m >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = value();
    // An explicit fma: a compiler free to fuse a * b + c would round differently per platform.
    const float r = std::fma(maxInclusive - minInclusive, t, minInclusive);
    return std::clamp(r, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::value() { return random_detail::UnitFloat(Engine().Next()); }

Vector2 Random::insideUnitCircle() {
    std::int64_t c[2];
    InsideBall(Engine(), c, 0);
    return {static_cast<float>(c[0]) * kCoordScale, static_cast<float>(c[1]) * kCoordScale};
}

Vector3 Random::insideUnitSphere() {
    std::int64_t c[3];
    InsideBall(Engine(), c, 0);
    return {static_cast<float>(c[0]) * kCoordScale, static_cast<float>(c[1]) * kCoordScale,
            static_cast<float>(c[2]) * kCoordScale};
}

Vector3 Random::onUnitSphere() {
    std::int64_t c[3];
    const double length = std::sqrt(static_cast<double>(InsideBall(Engine(), c, kMinDirectionSquared)));
    return {Normalised(c[0], length), Normalised(c[1], length), Normalised(c[2], length)};
}

Quaternion Random::rotation() {
    // A point uniform in the 4-ball, pushed onto its surface, is a uniform unit quaternion.
    std::int64_t c[4];
    const double length = std::sqrt(static_cast<double>(InsideBall(Engine(), c, kMinDirectionSquared)));
    return {Normalised(c[0], length), Normalised(c[1], length), Normalised(c[2], length), Normalised(c[3], length)};
}
