// The sailing frame against the number of fish a level places, which sets the level rules' bound
// on fish. The harbour with N fish in all, its three animals bought and hunting, the autopilot at
// the helm, as `tidepaws sim --autopilot` plays it; two layouts: "spread" fills the harbour's
// areas in their own proportions, "one area" puts every fish in its first area, on the boat's way
// out. Measured over the first trip (10 s to 20 s of game time): this thread's CPU time of a
// sailing frame, the game's step and the gathering of the frame for drawing (which the game's
// thread does in every shell), the least of three runs (the game is the same each time; a shared
// machine is not). Each doubling of N should about double the cost; the table after
// the runs gives the ratios. (Heap allocations in steady frames are bench_crowd's and bench_zoo's
// business: on the first trip the pools are still growing.)
//
// The bound: a phone-class machine has two cores and no GPU. The game's thread has one of them
// (the software rasteriser's threads take the other), and on it the graphics driver's own share
// of drawing (vertex work, binning) follows the game's step every frame; the cores may be slower
// than this machine's. So the step and the gathering together get half of a 60 fps frame of one
// core here, 8.3 ms, and the largest N within that, in the costlier layout, is printed last.
//
//   bench_fish_count                                   1,000 to 8,000 fish
//   bench_fish_count --benchmark_filter='/(1|2)000/'   a short run
#include <benchmark/benchmark.h>

#ifdef TIDEPAWS_HEADLESS
#include <algorithm>
#include <cstdio>
#include <map>

#include "app/session/game_plan.h"
#include "platform/log/log.h"
#include "platform/render/render_batches.h"
#include "sailing_frames.h"

namespace {
using namespace SailingFrames;
constexpr int kStartFrames = 600;     // start-up, the walk to the boat, boarding
constexpr int kMeasuredFrames = 600;  // the first 10 s out
constexpr int kRuns = 3;
constexpr double kBudgetMs = 1000.0 / 60.0 / 2.0;

enum Layout { kSpread = 0, kOneArea = 1 };
const char* const kLayoutNames[] = {"spread", "one area"};

struct Result {
    double frameMs = 0, gatherMs = 0;
    long long frames = 0;
    double TotalMs() const { return frameMs + gatherMs; }
};
std::map<int, Result> g_results[2];

GamePlan PlanWith(int fish, Layout layout) {
    GamePlan plan;
    plan.level = LoadGameLevel(DefaultLevelPath());
    plan.autopilot = true;
    std::vector<FishAreaData>& areas = plan.level.data.fishAreas;
    int shipped = 0;
    for (const FishAreaData& a : areas) shipped += a.spawn.amountFish;
    int placed = 0;
    for (size_t i = 0; i < areas.size(); ++i) {
        int& n = areas[i].spawn.amountFish;
        n = layout == kOneArea ? (i == 0 ? fish : 0)
            : i + 1 == areas.size() ? fish - placed
                                    : static_cast<int>(static_cast<long long>(n) * fish / std::max(1, shipped));
        placed += n;
    }
    return plan;
}

Result RunOnce(const GamePlan& plan) {
    MemoryStoredSettings store;
    SaveTheZoo(store, 1);
    GameSession session(plan, ShellBackends{&store, nullptr, nullptr});
    RenderBatches batches;
    Skip(session, kStartFrames);
    batches.Collect(session.world());  // its lists grow to the scene's size here
    double gatherSeconds = 0;
    int gathers = 0;
    const Stretch s = Measure(session, kMeasuredFrames, [&](const World& world) {
        const double t = Scaling::ThreadSeconds();
        batches.Collect(world);
        gatherSeconds += Scaling::ThreadSeconds() - t;
        ++gathers;
    });
    Result r;
    r.frames = s.frames;
    if (s.frames > 0) {
        r.gatherMs = gatherSeconds * 1e3 / gathers;
        r.frameMs = s.CpuMicrosPerFrame() / 1e3 - r.gatherMs;
    }
    return r;
}

Result Run(int fish, Layout layout) {
    const GamePlan plan = PlanWith(fish, layout);
    Result best;
    for (int i = 0; i < kRuns; ++i) {
        const Result r = RunOnce(plan);
        if (i == 0 || r.TotalMs() < best.TotalMs()) best = r;
    }
    return best;
}

void BM_SailingFrameAgainstFish(benchmark::State& state) {
    const int fish = static_cast<int>(state.range(0));
    const auto layout = static_cast<Layout>(state.range(1));
    Log::SetStderrLevel(LogLevel::Error);
    Result r;
    for (auto _ : state) r = Run(fish, layout);
    state.counters["step_cpu_ms"] = r.frameMs;
    state.counters["gather_cpu_ms"] = r.gatherMs;
    state.counters["sailing_frames"] = static_cast<double>(r.frames);
    state.SetLabel(kLayoutNames[layout]);
    g_results[layout][fish] = r;
}
BENCHMARK(BM_SailingFrameAgainstFish)
    ->ArgsProduct({{1000, 2000, 4000, 8000}, {kSpread, kOneArea}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Between the last measured size within the budget and the first beyond it the cost is close to a
// straight line; the estimate is then measured itself, and stepped down until it fits. -1 when
// every size measured fits (the bound lies beyond them).
int LargestWithinBudget(Layout layout) {
    int lo = 0, hi = 0;
    const Result *below = nullptr, *above = nullptr;
    for (const auto& [fish, r] : g_results[layout]) {
        if (r.TotalMs() <= kBudgetMs && !above) {
            below = &r;
            lo = fish;
        } else if (!above) {
            above = &r;
            hi = fish;
        }
    }
    if (!above) return -1;
    if (!below) return 0;
    const double slope = (above->TotalMs() - below->TotalMs()) / (hi - lo);
    int fish = slope > 0 ? static_cast<int>(lo + (kBudgetMs - below->TotalMs()) / slope) / 100 * 100 : lo;
    for (int tries = 0; tries < 8 && fish > lo; ++tries) {
        const Result r = Run(fish, layout);
        std::printf("%s, %d fish: %.2f ms (step %.2f, gathering %.2f)\n", kLayoutNames[layout], fish, r.TotalMs(),
                    r.frameMs, r.gatherMs);
        if (r.TotalMs() <= kBudgetMs) return fish;
        fish = fish * 95 / 100 / 100 * 100;
    }
    return lo;
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int layout : {kSpread, kOneArea}) {
        if (g_results[layout].empty()) continue;
        Scaling::Table table{std::string("fish, ") + kLayoutNames[layout], {"step cpu ms", "gather cpu ms", "total ms"}, {}};
        for (const auto& [fish, r] : g_results[layout])
            table.rows.push_back({double(fish), {r.frameMs, r.gatherMs, r.TotalMs()}});
        table.Print();
    }
    std::printf("\n");
    int bound = -1;
    for (Layout layout : {kSpread, kOneArea}) {
        if (g_results[layout].empty()) continue;
        const int fits = LargestWithinBudget(layout);
        if (fits < 0) {
            std::printf("%s: every size measured fits %.1f ms\n", kLayoutNames[layout], kBudgetMs);
            continue;
        }
        std::printf("%s: about %d fish within %.1f ms\n", kLayoutNames[layout], fits, kBudgetMs);
        bound = bound < 0 ? fits : std::min(bound, fits);
    }
    if (bound >= 0) std::printf("largest fish count for the level rules on this machine: about %d\n", bound);
    return 0;
}
#else
namespace {
void BM_FishCountNotBuilt(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.SetLabel("the game front end is not built (TIDEPAWS_APP=OFF)");
}
BENCHMARK(BM_FishCountNotBuilt);
}  // namespace
BENCHMARK_MAIN();
#endif
