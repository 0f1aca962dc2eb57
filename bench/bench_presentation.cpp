// The small presentation pieces and the items demo in steady play: pulsing rings and spinning
// coins by the thousand, the demo gathering every frame, and proof that none of it allocates.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "economy/items/items_demo.h"
#include "economy/items/items_demo_scene.h"
#include "feedback/rotate_controller.h"
#include "feedback/scale_shaker.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/button.h"

namespace {
constexpr int kEach = 1000;
constexpr float kDt = 1.0f / 60.0f;

void BM_PresentationFramesAllocateNothing(benchmark::State& state) {
    World world;
    world.tweens().Reserve(4 * kEach);
    Snippets::Items::Demo::ItemsDemo* demo = nullptr;
    world.Batch([&] {
        Snippets::Items::Demo::BuildItemsDemoScene(world);
        for (int i = 0; i < kEach; ++i) {
            SceneObject& ring = world.CreateObject("Ring");
            ring.AddComponentWith<ScaleShaker>([i](ScaleShaker& s) { s.configuration.time = 0.5f + 0.001f * static_cast<float>(i); });
            SceneObject& coin = world.CreateObject("Coin");
            coin.AddComponentWith<RotateController>([i](RotateController& r) { r.configuration.speed = 30 + i % 90; });
        }
    });
    world.Step(kDt);
    demo = world.FindFirst<Snippets::Items::Demo::ItemsDemo>();
    auto oneFrame = [&] {
        demo->getStoneButton->Click();
        demo->getWoodButton->Click();
        world.Step(kDt);
    };
    for (int i = 0; i < 120; ++i) oneFrame();  // past every pop-in and to the high-water marks
    const auto before = AllocCounter::Count();
    for (auto _ : state) oneFrame();
    const auto allocations = AllocCounter::Count() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("the presentation pieces allocated in steady state");
}
BENCHMARK(BM_PresentationFramesAllocateNothing)->Unit(benchmark::kMillisecond)->Iterations(600);
}  // namespace

BENCHMARK_MAIN();
