// Frame cost of the game-state forwarding alone: Bootstrap's frame call into a state of 1,000
// systems that override OnUpdate (framework_scene.h), and their 1,000 OnUpdate calls.
#include <benchmark/benchmark.h>

#include <chrono>

#include "framework_scene.h"

namespace {

using namespace framework_bench;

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

}  // namespace

BENCHMARK_MAIN();
