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
#include <chrono>
#include <cstring>
#include <memory>

#include "app/session/game_plan.h"
#include "app/session/game_probe.h"
#include "app/session/game_session.h"
#include "framework/bootstrap.h"
#include "framework/player_data.h"
#include "framework/player_data_installer.h"
#include "platform/log/log.h"
#include "platform/serialization/binary_serializer.h"
#include "platform/storage/memory_stored_settings.h"

namespace {
constexpr float kDt = 0.0166667f;
constexpr int kMinute = 3600;
// Start-up and the walk to the boat, before any game sails; then the first trip out.
constexpr int kFirstSeconds = 600;
constexpr int kTripFrames = 30 * 60;

bool Sailing() {
    const char* state = PlayerStateName();
    return state && std::strcmp(state, "ShipWalkState") == 0;
}

struct Stretch {
    double micros = 0;
    long long frames = 0;
    std::uint64_t allocations = 0;
    long long saveFrames = 0;
    std::uint64_t saveAllocations = 0;

    double MicrosPerFrame() const { return frames ? micros / static_cast<double>(frames) : 0.0; }
};

// Measures the sailing frames among the next `frames` of `session`.
Stretch Measure(GameSession& session, int frames) {
    int saves = 0;
    const int subscription = Tolvar::Bootstrap::Instance()->SaveEvent.Add([&saves] { ++saves; });
    Stretch s;
    for (int i = 0; i < frames; ++i) {
        if (!Sailing()) {
            session.RunFrame(kDt);
            continue;
        }
        const int savesBefore = saves;
        const std::uint64_t before = AllocCounter::Count();
        const auto begin = std::chrono::steady_clock::now();
        session.RunFrame(kDt);
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
        const std::uint64_t allocated = AllocCounter::Count() - before;
        if (saves != savesBefore) {
            ++s.saveFrames;
            s.saveAllocations += allocated;
            continue;
        }
        s.micros += us;
        ++s.frames;
        s.allocations += allocated;
    }
    Tolvar::Bootstrap::Instance()->SaveEvent.Remove(subscription);
    return s;
}

void Skip(GameSession& session, int frames) {
    for (int i = 0; i < frames; ++i) session.RunFrame(kDt);
}

// A progress record with no money (nothing is bought during the run) and the animals at `level`.
void SaveTheZoo(MemoryStoredSettings& store, int level) {
    Tolvar::PlayerData data;
    data.Money = 0;
    data.CurrentFishLevel = level;
    data.isFirstLaunch = true;
    data.ZooConfigurations = std::vector<ZooConfigurationSave>{{ZooType::cat, level}, {ZooType::dog, level}, {ZooType::beaver, level}};
    store.SetString(Tolvar::PlayerDataInstaller::saveKey, ToBase64(data));
}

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
    auto add = [](Stretch& to, const Stretch& s) {
        to.micros += s.micros, to.frames += s.frames, to.allocations += s.allocations;
        to.saveFrames += s.saveFrames, to.saveAllocations += s.saveAllocations;
    };
    for (auto _ : state) {
        MemoryStoredSettings zooStore, lateStore, idleStore, bareStore;
        SaveTheZoo(zooStore, 1);
        SaveTheZoo(lateStore, 1);
        SaveTheZoo(idleStore, 0);
        add(early, FirstTrip(zoo, zooStore));
        add(withoutZoo, FirstTrip(bare, bareStore));
        add(notBought, FirstTrip(zoo, idleStore));
        GameSession session(zoo, ShellBackends{&lateStore, nullptr, nullptr});
        Skip(session, 8 * kMinute);
        add(late, Measure(session, 2 * kMinute));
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
