// Whole frames of a running scene of 1,000 game systems (framework_scene.h), driven by Bootstrap
// inside real frames: their average cost, and the heap allocations over 600 of them (must be none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "alloc_counter.h"
#include "framework_scene.h"

namespace {

using namespace framework_bench;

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
