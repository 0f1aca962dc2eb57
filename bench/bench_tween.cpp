// Tween engine cost: advancing ten thousand running moves, and proof that a steady churn of starts,
// completions, kills and sequences allocates nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace {
constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;

// The pointers in transforms lead into objects that world owns, so they are usable only while this
// Field lives.
struct Field {
    World world;
    std::vector<Transform*> transforms;
    Field() {
        world.tweens().Reserve(kTweens + kTweens / 2);
        transforms.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            Transform& t = world.CreateObject("mover").transform();
            // A grid 100 wide: mover 1234 starts at x 34, z 12.
            t.SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
            transforms.push_back(&t);
        }
    }
    TweenEngine& engine() { return world.tweens(); }
};

// Goals are computed, not random, so every run does the same work: Goal(3, 1) is (22, 1, 39).
Vector3 Goal(int i, int round) {
    return {static_cast<float>((i * 7 + round) % 100), static_cast<float>(round % 3), static_cast<float>((i * 13) % 100)};
}

void BM_AdvanceTenThousandMoves(benchmark::State& state) {
    Field f;
    // Endless yoyo loops keep all the moves running however long the benchmark lasts. Durations
    // spread from 2.0 to 2.099 s, so they don't all turn round in the same frame.
    for (int i = 0; i < kTweens; ++i)
        f.engine().Move(*f.transforms[i], Goal(i, 1), 2.0f + 0.001f * static_cast<float>(i % 100)).SetLoops(-1, LoopType::Yoyo);
    // The first advance after the starts stays outside the timing.
    f.engine().Advance(kDt, kDt);
    for (auto _ : state) f.engine().Advance(kDt, kDt);
    state.counters["tweens"] = f.engine().LiveCount();
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_AdvanceTenThousandMoves)->Unit(benchmark::kMillisecond);

// Every tween restarts itself from its completion callback; each frame a slice is also killed and
// restarted from outside, and a few sequences with callbacks are built and played.
struct Churn {
    Field& f;
    int round = 0;
    // The completion callback captures this, so the Churn must stay at its address while the
    // engine advances. The shared round goes up with each start, which shifts the next goal.
    void Start(int i) {
        Transform* t = f.transforms[i];
        f.engine()
            .Move(*t, Goal(i, ++round), 0.2f + 0.01f * static_cast<float>(i % 30))
            .SetEase(i % 2 ? Ease::OutQuad : Ease::InOutSine)
            .OnComplete([this, i] { Start(i); });
    }
    // Scale and look-at run together for 0.1 s, then come the 0.05 s delay and the 0.2 s jump:
    // 0.35 s in all, after which Start puts the transform back on plain moves.
    void StartSequence(int i) {
        Transform& t = *f.transforms[i];
        Sequence s = f.engine().NewSequence();
        s.Append(f.engine().Scale(t, {1.2f, 1.2f, 1.2f}, 0.1f))
            .Join(f.engine().LookAt(t, Goal(i, round), 0.1f))
            .Append(f.engine().DelayedCall(0.05f, [] {}))
            .Append(f.engine().Jump(t, Goal(i, round + 1), 1.0f, 1, 0.2f))
            .AppendCallback([this, i] { ++sequenceSteps; (void)i; })
            .OnComplete([this, i] { Start(i); });
    }
    long sequenceSteps = 0;
};

void BM_SteadyChurnAllocatesNothing(benchmark::State& state) {
    Field f;
    Churn churn{f};
    for (int i = 0; i < kTweens; ++i) churn.Start(i);
    int frame = 0;
    auto oneFrame = [&] {
        const int slice = kTweens / 50;
        // With slices of 200, base runs 0, 200, up to 9800 and wraps, so each transform is
        // restarted every 50 frames and base + k stays below 10000.
        const int base = (frame * slice) % kTweens;
        for (int k = 0; k < slice; ++k) {
            const int i = base + k;
            // Kill comes first, so the old tween does not run on beside its replacement. Of the
            // 200, 20 get a sequence and 180 a move.
            Tween::Kill(f.transforms[i]);
            if (k % 10 == 0) churn.StartSequence(i);
            else churn.Start(i);
        }
        f.engine().Advance(kDt, kDt);
        ++frame;
    };
    for (int i = 0; i < 120; ++i) oneFrame();  // reach the high-water mark of every pool
    const auto before = AllocCounter::Count();
    for (auto _ : state) oneFrame();
    const auto allocations = AllocCounter::Count() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["tweens"] = f.engine().LiveCount();
    // A single allocation anywhere in the timed frames fails the run.
    if (allocations != 0) state.SkipWithError("the tween engine allocated in steady state");
}
BENCHMARK(BM_SteadyChurnAllocatesNothing)->Unit(benchmark::kMillisecond)->Iterations(600);
}  // namespace

BENCHMARK_MAIN();
