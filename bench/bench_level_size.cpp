// Loading and tearing down a level against its size: the harbour with more and more copies of its
// scenery and of a fish area, 72 copies per step from 1 to 64 steps (about 1.4 MB to 88 MB of JSON
// with today's harbour; the table gives the sizes). For each size: reading and checking the text,
// building the scene, the first frame (the game starts and every area spawns its fish), and
// destroying the world. Each doubling of the size should about double every cost; the table after
// the runs gives the ratios.
//
// Then reading and checking the harbour with 1000 to 64000 more walls, long and turned, across its
// open sea: the level's rules measure where the character and the boat can get to among them, and
// that too should only double with the walls.
//
//   bench_level_size                                      1 to 64 steps, 1000 to 64000 walls
//   bench_level_size --benchmark_filter='/(1|2|4)/'       a short run
//   bench_level_size --benchmark_filter=Walls             the walls alone
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

#include "generated_levels.h"
#include "level/level_builder.h"
#include "level/level_loader.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "scaling_table.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCopiesPerMegabyte = 72;

struct Result {
    double megabytes = 0, parseMs = 0, buildMs = 0, firstFrameMs = 0, teardownMs = 0;
};
std::map<int, Result> g_results;
std::map<int, std::pair<double, double>> g_walls;  // walls: megabytes, read-and-check ms

void BM_LoadAndTeardown(benchmark::State& state) {
    const std::string text = GeneratedLevels::Sized(static_cast<int>(state.range(0)) * kCopiesPerMegabyte);
    Result r;
    r.megabytes = static_cast<double>(text.size()) / (1 << 20);
    for (auto _ : state) {
        ScopedLogCapture log;
        double t = Scaling::ThreadSeconds();
        LevelData level = ParseLevel(text, "generated.json");
        r.parseMs = (Scaling::ThreadSeconds() - t) * 1e3;
        GeneratedLevels::FillCopies(level);
        auto world = std::make_unique<World>();
        t = Scaling::ThreadSeconds();
        BuildLevel(*world, level);
        r.buildMs = (Scaling::ThreadSeconds() - t) * 1e3;
        t = Scaling::ThreadSeconds();
        world->Step(kFrame);
        r.firstFrameMs = (Scaling::ThreadSeconds() - t) * 1e3;
        t = Scaling::ThreadSeconds();
        world.reset();
        r.teardownMs = (Scaling::ThreadSeconds() - t) * 1e3;
    }
    state.counters["megabytes"] = r.megabytes;
    state.counters["parse_ms"] = r.parseMs;
    state.counters["build_ms"] = r.buildMs;
    state.counters["first_frame_ms"] = r.firstFrameMs;
    state.counters["teardown_ms"] = r.teardownMs;
    g_results[static_cast<int>(state.range(0))] = r;
}
BENCHMARK(BM_LoadAndTeardown)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_LoadWithWalls(benchmark::State& state) {
    const int walls = static_cast<int>(state.range(0));
    const std::string text = GeneratedLevels::Walled(walls);
    double ms = 0;
    for (auto _ : state) {
        ScopedLogCapture log;
        const double t = Scaling::ThreadSeconds();
        LevelData level = ParseLevel(text, "walled.json");
        ms = (Scaling::ThreadSeconds() - t) * 1e3;
        benchmark::DoNotOptimize(level.blockingEdges.size());
    }
    state.counters["megabytes"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["load_ms"] = ms;
    g_walls[walls] = {static_cast<double>(text.size()) / (1 << 20), ms};
}
BENCHMARK(BM_LoadWithWalls)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Arg(64000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Scaling::Table table{"level MB", {"parse ms", "build ms", "first frame ms", "teardown ms", "total ms"}, {}};
    for (const auto& [mb, r] : g_results)
        table.rows.push_back({r.megabytes, {r.parseMs, r.buildMs, r.firstFrameMs, r.teardownMs,
                                            r.parseMs + r.buildMs + r.firstFrameMs + r.teardownMs}});
    table.Print();
    Scaling::Table walled{"walls", {"MB", "read+check ms"}, {}};
    for (const auto& [walls, r] : g_walls) walled.rows.push_back({static_cast<double>(walls), {r.first, r.second}});
    walled.Print();
    return 0;
}
