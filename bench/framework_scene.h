#pragma once
// The scene both framework benchmarks run (bench_framework_forward, bench_framework_frames): a
// Game state of kSystems game systems that override OnUpdate, under a Bootstrap with its
// installers, started and warmed up. Bootstrap allows one active system per class, so the systems
// are a thousand classes, Counter<0> to Counter<999>; each is a template instance the compiler
// works hard on, so they are made a quarter per file (framework_systems_*.cpp), in parallel and in
// a fraction of the memory one file took.
#include <utility>

#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/game_system.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace framework_bench {

inline constexpr int kSystems = 1000;
inline constexpr int kQuarter = kSystems / 4;
inline constexpr float kFrame = 1.0f / 60.0f;

/// OnUpdate calls made so far, by every system together.
extern long long g_updates;

/// What every system does: count its OnUpdate. One body for all of them, so that the forwarding
/// calls one function a thousand times, as it did when the compiler folded the thousand identical
/// bodies of one file into one.
class CountingSystem : public Tolvar::GameSystem {
public:
    void OnUpdate() final;
};

template <int N>
class Counter final : public CountingSystem {
    TOLVAR_GAME_SYSTEM(Counter)
};

/// Counter<Offset + I> for each I, one object each, below `parent`.
template <int Offset, int... I>
void AddCounters(World& world, Transform& parent, std::integer_sequence<int, I...>) {
    (world.CreateObject("system", &parent).AddComponent<Counter<Offset + I>>(), ...);
}

/// Quarter `q` (0 to 3) of the systems: Counter<q * kQuarter> to Counter<(q + 1) * kQuarter - 1>.
void AddSystems0(World& world, Transform& parent);
void AddSystems1(World& world, Transform& parent);
void AddSystems2(World& world, Transform& parent);
void AddSystems3(World& world, Transform& parent);

struct Scene {
    ScopedLogCapture log;
    Tolvar::GameConfig config;
    World world;
    Tolvar::Bootstrap* bootstrap = nullptr;

    /// Builds the scene and runs 120 frames: start-up and warm-up.
    Scene();
};

}  // namespace framework_bench
