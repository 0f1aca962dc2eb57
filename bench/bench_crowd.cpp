// The game against the size of a school: the harbour with one fish area holding N fish, all within
// a few square units of water, stepped at 60 fps with nobody at the controls, as `tidepaws sim`
// runs it. For each N: the cost of a frame once every fish has grown in and swims, the heap
// allocations over those frames (must be 0), the time to build the level and spawn the school
// (the first frame), and the time to tear it all down. Each doubling of N should about double
// every cost. After the runs: the table of ratios per doubling, and the largest school whose frame
// still fits 60 fps (16.7 ms of one core) on this machine.
//
//   bench_crowd                                    1,000 to 128,000 fish
//   bench_crowd --benchmark_filter='/(1|2|4)000/'  a short run
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include "alloc_counter.h"
#include "generated_levels.h"
#include "level/level_builder.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "scaling_table.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kWarmUpFrames = 90;  // fish grow in over the first second; then they only swim
constexpr int kMeasuredFrames = 120;

struct Result {
    double frameMs = 0, frameWallMs = 0, loadMs = 0, teardownMs = 0;
    std::uint64_t allocations = 0;
};
std::map<int, Result> g_results;

// One school from level to teardown; `measure` runs the steady frames and reports their CPU time.
template <class Measure>
Result Run(int fish, Measure&& measure) {
    Result r;
    ScopedLogCapture log;
    auto world = std::make_unique<World>();
    double t = Scaling::ThreadSeconds();
    BuildLevel(*world, GeneratedLevels::Crowd(fish));
    world->Step(kFrame);  // the game starts and the school spawns
    r.loadMs = (Scaling::ThreadSeconds() - t) * 1e3;
    for (int i = 1; i < kWarmUpFrames; ++i) world->Step(kFrame);
    const std::uint64_t allocations = AllocCounter::Count();
    const auto wall = std::chrono::steady_clock::now();
    t = Scaling::ThreadSeconds();
    const int frames = measure(*world);
    r.frameMs = (Scaling::ThreadSeconds() - t) * 1e3 / frames;
    r.frameWallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count() / frames;
    r.allocations = AllocCounter::Count() - allocations;
    t = Scaling::ThreadSeconds();
    world.reset();
    r.teardownMs = (Scaling::ThreadSeconds() - t) * 1e3;
    return r;
}

void BM_CrowdFrame(benchmark::State& state) {
    const int fish = static_cast<int>(state.range(0));
    const Result r = Run(fish, [&](World& world) {
        int frames = 0;
        for (auto _ : state) {
            world.Step(kFrame);
            ++frames;
        }
        return frames;
    });
    state.counters["cpu_ms_per_frame"] = r.frameMs;
    state.counters["allocs"] = static_cast<double>(r.allocations);
    state.counters["load_ms"] = r.loadMs;
    state.counters["teardown_ms"] = r.teardownMs;
    g_results[fish] = r;
}
BENCHMARK(BM_CrowdFrame)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Arg(64000)
    ->Arg(128000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// The largest school within the frame budget: between the last measured size that fits and the
// first that does not, the cost is close to a straight line; the estimate is then measured itself,
// and stepped down until it fits.
void PrintSixtyFpsBound() {
    const Result* below = nullptr;
    const Result* above = nullptr;
    int lo = 0, hi = 0;
    for (const auto& [fish, r] : g_results) {
        if (r.frameMs <= kFrameBudgetMs) {
            below = &r;
            lo = fish;
        } else if (!above) {
            above = &r;
            hi = fish;
        }
    }
    if (!below) {
        std::printf("\nno school measured fits a 60 fps frame\n");
        return;
    }
    if (!above || hi < lo) {
        std::printf("\nevery school measured fits a 60 fps frame (the largest, %d fish: %.2f ms)\n", lo, below->frameMs);
        return;
    }
    const double slope = (above->frameMs - below->frameMs) / (hi - lo);
    int fish = slope > 0 ? static_cast<int>(lo + (kFrameBudgetMs - below->frameMs) / slope) / 1000 * 1000 : lo;
    int fits = lo;
    for (int tries = 0; tries < 8 && fish > lo; ++tries) {
        const Result r = Run(fish, [](World& world) {
            for (int i = 0; i < kMeasuredFrames; ++i) world.Step(kFrame);
            return kMeasuredFrames;
        });
        std::printf("\n%d fish: %.2f ms per frame (%.2f ms wall)", fish, r.frameMs, r.frameWallMs);
        if (r.frameMs <= kFrameBudgetMs) {
            fits = fish;
            break;
        }
        fish = fish * 95 / 100 / 1000 * 1000;
    }
    std::printf("\nlargest school at 60 fps on this machine: about %d fish in one area\n", fits);
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Scaling::Table table{"fish", {"frame cpu ms", "frame wall ms", "load ms", "teardown ms"}, {}};
    for (const auto& [fish, r] : g_results) table.rows.push_back({double(fish), {r.frameMs, r.frameWallMs, r.loadMs, r.teardownMs}});
    table.Print();
    PrintSixtyFpsBound();
    return 0;
}
