// The harbour with its three animals bought, hunting while the autopilot sails: what a sailing
// frame costs against a sailing frame without them, over the same stretch of a new game (the first
// trip out, from 10 s to 40 s, while both seas are still full; the target: at most 1.5 times as
// much), and heap allocations over two minutes of sailing once the game has played for eight,
// long enough for its pools to hold every fish and effect it needs (the target: none).
//
// "Without them" is measured twice: the harbour without its zoo, and the harbour with its zoo but
// no animal bought (they stand in their yards, switched off).
//
// A frame in which the game saves its progress (some seconds after a sale or a purchase, often
// at sea) serializes the record, which allocates; those frames are counted apart.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#ifdef TIDEPAWS_HEADLESS
#include "app/session/game_plan.h"
#include "platform/log/log.h"
#include "sailing_frames.h"

namespace {
using namespace SailingFrames;
// Start-up and the walk to the boat, before any game sails; then the first trip out.
constexpr int kFirstSeconds = 600;
constexpr int kTripFrames = 30 * 60;

// The sailing frames of the first trip of a new game of `plan`.
Stretch FirstTrip(const GamePlan& plan, MemoryStoredSettings& store) {
    GameSession session(plan, ShellBackends{&store, nullptr, nullptr});
    Skip(session, kFirstSeconds);
    return Measure(session, kTripFrames);
}

void BM_ZooHuntingWhileSailing(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Warning);
    GamePlan zoo;
    zoo.level = LoadGameLevel(DefaultLevelPath());
    zoo.autopilot = true;
    // The same harbour without its zoo: the boat catches the fish itself, and the sea is full for
    // the first minute of sailing only, so that is the stretch measured.
    GamePlan bare = zoo;
    bare.level.data.animals.clear();
    bare.level.data.animalPads.clear();

    Stretch early, late, withoutZoo, notBought;
    for (auto _ : state) {
        MemoryStoredSettings zooStore, lateStore, idleStore, bareStore;
        SaveTheZoo(zooStore, 1);
        SaveTheZoo(lateStore, 1);
        SaveTheZoo(idleStore, 0);
        early.Add(FirstTrip(zoo, zooStore));
        withoutZoo.Add(FirstTrip(bare, bareStore));
        notBought.Add(FirstTrip(zoo, idleStore));
        GameSession session(zoo, ShellBackends{&lateStore, nullptr, nullptr});
        Skip(session, 8 * kMinute);
        late.Add(Measure(session, 2 * kMinute));
    }
    auto perRun = [](double v) { return benchmark::Counter(v, benchmark::Counter::kAvgIterations); };
    auto ratio = [&](const Stretch& base) { return base.MicrosPerFrame() > 0 ? early.MicrosPerFrame() / base.MicrosPerFrame() : 0.0; };
    state.counters["us_per_sailing_frame"] = early.MicrosPerFrame();
    state.counters["us_without_zoo"] = withoutZoo.MicrosPerFrame();
    state.counters["us_none_bought"] = notBought.MicrosPerFrame();
    state.counters["ratio_to_without_zoo"] = ratio(withoutZoo);
    state.counters["ratio_to_none_bought"] = ratio(notBought);
    state.counters["us_after_8_min"] = late.MicrosPerFrame();
    state.counters["steady_sailing_frames"] = perRun(static_cast<double>(late.frames));
    state.counters["allocations_in_steady_sailing"] = perRun(static_cast<double>(late.allocations));
    state.counters["save_frames"] = perRun(static_cast<double>(late.saveFrames));
    state.counters["allocations_in_save_frames"] = perRun(static_cast<double>(late.saveAllocations));
}
BENCHMARK(BM_ZooHuntingWhileSailing)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
#else
namespace {
void BM_ZooNotBuilt(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.SetLabel("the game front end is not built (TIDEPAWS_APP=OFF)");
}
BENCHMARK(BM_ZooNotBuilt);
}  // namespace
#endif

BENCHMARK_MAIN();
