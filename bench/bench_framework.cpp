// Frame cost of the game-state forwarding: a state of 1,000 systems that override OnUpdate, driven
// by Bootstrap inside real frames, and the heap allocations over 600 such frames (must be none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>

#include "alloc_counter.h"
#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/game_state_component.h"
#include "framework/game_state_installer.h"
#include "framework/game_system.h"
#include "framework/injections_installer.h"
#include "framework/save/player_data_installer.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace {

using namespace Tolvar;

long long g_updates = 0;

// Bootstrap allows one active system per class, so the thousand systems are a thousand classes.
template <int N>
class Counter final : public GameSystem {
    TOLVAR_GAME_SYSTEM(Counter)
public:
    void OnUpdate() override { ++g_updates; }
};

template <int... I>
void AddSystems(World& world, Transform& parent, std::integer_sequence<int, I...>) {
    (world.CreateObject("system", &parent).AddComponent<Counter<I>>(), ...);
}

constexpr int kSystems = 1000;
constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
    ScopedLogCapture log;
    GameConfig config;
    World world;
    Bootstrap* bootstrap = nullptr;

    Scene() {
        world.Batch([&] {
            SceneObject& root = world.CreateObject("Bootstrap");
            bootstrap = &root.AddComponentWith<Bootstrap>([&](Bootstrap& b) { b.config = &config; });
            root.AddComponent<GameStateInstaller>();
            root.AddComponent<PlayerDataInstaller>();
            root.AddComponent<InjectionsInstaller>();
            SceneObject& game = world.CreateObject("Game");
            game.AddComponentWith<GameStateComponent>([](GameStateComponent& c) { c.id = GameStateID::Game; });
            AddSystems(world, game.transform(), std::make_integer_sequence<int, kSystems>{});
        });
        for (int i = 0; i < 120; ++i) world.Step(kFrame);  // start-up and warm-up
    }
};

/// The forwarding alone: Bootstrap's frame call into the state and its 1,000 OnUpdate calls.
void BM_ForwardOnUpdate(benchmark::State& state) {
    Scene scene;
    const long long before = g_updates;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.bootstrap->Update();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["systems"] = kSystems;
    state.counters["us_per_frame"] = seconds / static_cast<double>(state.iterations()) * 1e6;
    if (g_updates - before != kSystems * static_cast<long long>(state.iterations())) state.SkipWithError("a system missed its update");
}
BENCHMARK(BM_ForwardOnUpdate)->Unit(benchmark::kMicrosecond);

/// Whole frames of the running scene: allocations over 600 of them, and their average cost.
void BM_SteadyFramesAllocate(benchmark::State& state) {
    Scene scene;
    std::uint64_t allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocCounter::Count();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 600; ++i) scene.world.Step(kFrame);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += AllocCounter::Count() - before;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["allocations_per_600_frames"] = static_cast<double>(allocations) / runs;
    state.counters["us_per_frame"] = seconds / runs / 600 * 1e6;
    if (g_updates == 0) state.SkipWithError("no system was updated");
}
BENCHMARK(BM_SteadyFramesAllocate)->Unit(benchmark::kMillisecond);

}  // namespace


BENCHMARK_MAIN();
