// The whole game headless, as `tidepaws sim --autopilot` runs it on the harbour level: cost of a
// 60 fps frame (the target is at most 83 us, 200 times faster than real time on one core) and
// heap allocations once the first second has passed.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#ifdef TIDEPAWS_HEADLESS
#include <chrono>
#include <memory>

#include "app/session/game_plan.h"
#include "app/session/game_session.h"
#include "platform/log/log.h"
#include "platform/storage/memory_stored_settings.h"

namespace {
constexpr float kDt = 0.0166667f;
constexpr int kFirstSecond = 60;
constexpr int kTwoMinutes = 7200;

// One autopilot game of two simulated minutes per iteration, from a new save each time; the
// first second (start-up, pools filling) is neither timed nor counted.
void BM_SimAutopilotHarbour(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Warning);
    GamePlan plan;
    plan.level = LoadGameLevel(DefaultLevelPath());
    plan.autopilot = true;
    std::uint64_t allocations = 0;
    long long frames = 0;
    double micros = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MemoryStoredSettings store;
        {
            auto session = std::make_unique<GameSession>(plan, ShellBackends{&store, nullptr, nullptr});
            for (int i = 0; i < kFirstSecond; ++i) session->RunFrame(kDt);
            state.ResumeTiming();
            const std::uint64_t before = AllocCounter::Count();
            const auto begin = std::chrono::steady_clock::now();
            for (int i = kFirstSecond; i < kTwoMinutes; ++i) session->RunFrame(kDt);
            micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
            allocations += AllocCounter::Count() - before;
            frames += kTwoMinutes - kFirstSecond;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(frames);
    const double perFrame = frames ? micros / static_cast<double>(frames) : 0.0;
    state.counters["us_per_frame"] = perFrame;
    state.counters["times_real_time"] = perFrame > 0 ? kDt * 1e6 / perFrame : 0.0;
    state.counters["allocations_after_first_second"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SimAutopilotHarbour)->Unit(benchmark::kMillisecond);
}  // namespace
#else
namespace {
void BM_SimNotBuilt(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.SetLabel("the game front end is not built (TIDEPAWS_APP=OFF)");
}
BENCHMARK(BM_SimNotBuilt);
}  // namespace
#endif

BENCHMARK_MAIN();
