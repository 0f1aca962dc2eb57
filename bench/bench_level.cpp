// The whole harbour level: cost of a frame while the boat sails a loop in open water (fish swimming, the camera brain following, labels, physics), and the heap allocations over
// a stretch of such frames once the round is under way.
#include <benchmark/benchmark.h>

#include <cmath>

#include "alloc_counter.h"
#include "level/level_builder.h"
#include "level/level_loader.h"
#include "platform/input/joystick.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Harbour {
    ScopedLogCapture log;
    World world;
    LevelScene* scene = nullptr;

    Harbour() {
        BuildLevel(world, LoadLevel(HarbourLevelPath()));
        scene = LevelScene::Find(world);
        // Walk onto the boarding pad and wait aboard: the frames measured are sailing frames.
        Joystick& stick = *scene->handles.joystick;
        auto walkTo = [&](Vector3 p) {
            for (int i = 0; i < 600; ++i) {
                Vector3 d = p - scene->handles.player->position();
                if (std::sqrt(d.x * d.x + d.z * d.z) < 0.25f) break;
                stick.SetScripted(Vector2{d.x, d.z}.normalized());
                world.Step(kFrame);
            }
            stick.SetScripted({0, 0});
        };
        walkTo({3.5f, 0, -1.0f});
        walkTo(scene->handles.boardingPad->position());
        for (int i = 0; i < 240; ++i) world.Step(kFrame);
    }
    // A loop round open water west of the pier, clear of the fishing areas, so the run does not
    // fill the boat and change what is measured.
    void Step() {
        static const Vector3 loop[] = {{0, 0, 8}, {-6, 0, 8}, {-6, 0, 13}, {0, 0, 13}};
        const Vector3 d = loop[corner % 4] - scene->handles.boat->position();
        if (std::sqrt(d.x * d.x + d.z * d.z) < 1.0f) ++corner;
        scene->handles.joystick->SetScripted(Vector2{d.x, d.z}.normalized());
        world.Step(kFrame);
    }
    int corner = 0;
};

void BM_HarbourSailingFrame(benchmark::State& state) {
    Harbour h;
    for (auto _ : state) h.Step();
    state.SetLabel("fish, boat, cameras, labels");
}
BENCHMARK(BM_HarbourSailingFrame)->Unit(benchmark::kMicrosecond);

void BM_HarbourSteadyFramesAllocate(benchmark::State& state) {
    Harbour h;
    for (int i = 0; i < 300; ++i) h.Step();  // warm-up: pools and lists reach their size
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocCounter::Count();
        for (int i = 0; i < 600; ++i) h.Step();
        allocations += AllocCounter::Count() - before;
    }
    state.counters["allocations_per_600_frames"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HarbourSteadyFramesAllocate)->Iterations(3)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
