// Frame cost of the engine core: Update dispatch to many components, and heap allocations over a
// steady stretch of frames of a running scene (components, routines, object toggling).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace {
struct Ticker final : Component {
    float acc = 0;
    void Update() override { acc += Time::deltaTime(); }
};

struct Pulser final : Component {
    int pulses = 0;
    // Starting the routine here, not once at creation, lets a Pulser whose object is switched back
    // on begin a fresh Pulse.
    void OnEnable() override { StartRoutine(Pulse()); }
    Routine Pulse() {
        // The loop has no exit of its own; the extra NextFrame makes the gap between pulses longer
        // than the 0.1 s wait.
        while (true) {
            co_await WaitSeconds(0.1f);
            ++pulses;
            co_await NextFrame();
        }
    }
};

// Sits on a different object from its target, so switching the target off does not stop the
// component that must switch it on again.
struct Blinker final : Component {
    SceneObject* target = nullptr;
    int frame = 0;
    void Update() override {
        // Flips at frames 30, 60, 90 and so on: 600 updates give 20 flips, ten each way.
        if (++frame % 30 == 0) target->SetActive(!target->activeSelf());
    }
};

void BM_UpdateDispatch(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("t").AddComponent<Ticker>();
    // One untimed step keeps first-frame work out of the measurement.
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.SetLabel(std::to_string(n) + " components");
}
BENCHMARK(BM_UpdateDispatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SteadyFramesAllocate(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("t").AddComponent<Ticker>();
    for (int i = 0; i < 100; ++i) {
        SceneObject& pulsing = world.CreateObject("p");
        pulsing.AddComponent<Pulser>();
        // The target must be set before the first flip, since Update uses it without a null check.
        world.CreateObject("b").AddComponentWith<Blinker>([&](Blinker& b) { b.target = &pulsing; });
    }
    // These 120 frames cover four flips, so the toggling paths have run both ways before counting
    // starts.
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);  // warm-up: pools and lists reach their size
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        std::uint64_t before = AllocCounter::Count();
        for (int i = 0; i < 600; ++i) world.Step(1.0f / 60);
        allocations += AllocCounter::Count() - before;
    }
    // Averaged because the library picks the iteration count: 6 allocations over 3 iterations
    // report 2.
    state.counters["allocations_per_600_frames"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SteadyFramesAllocate)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
