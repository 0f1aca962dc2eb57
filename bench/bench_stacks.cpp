// Fish going round between two stacks, as between the boat and the shop: each cycle hands 9 fish
// over, lets them fly and land, and takes them out newest first. Reports the time per cycle and
// the heap allocations over the steady cycles, which must be 0.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "alloc_counter.h"
#include "fishing/boat_stack.h"
#include "fishing/stack_component.h"
#include "fishing/stackable_item.h"
#include "platform/animation/animator.h"
#include "platform/scene/world.h"

namespace {
constexpr float kFrame = 0.02f;
constexpr int kFish = 9;
constexpr int kFramesPerFlight = 60;  // 1.2 s: every flight lands

struct Harbour {
    Harbour() {
        world.Batch([&] {
            SceneObject& hull = world.CreateObject("boat");
            Animator& animator = hull.AddComponent<Animator>();
            boat = &hull.AddComponentWith<BoatStack>([&](BoatStack& b) {
                b.size = {3, 3, 3};
                b.maxElement = 26;
                b.intervals = {0.4f, 0.3f, 0.4f};
                b.playAnimator = &animator;
                b.rotate = {0, 90, 0};
            });
            shop = &world.CreateObject("shop").AddComponentWith<StackComponent>([](StackComponent& s) {
                s.size = {3, 3, 3};
                s.maxElement = 26;
                s.intervals = {0.4f, 0.3f, 0.4f};
                s.isDisableAfterStack = true;
            });
            for (int i = 0; i < kFish; ++i) fish.push_back(&world.CreateObject("fish").AddComponent<StackableItem>());
        });
        for (StackableItem* f : fish) boat->TryToAttackStackableObject(*f);
        Frames(kFramesPerFlight);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Everything from one stack into the other, then let it land.
    void Move(StackComponent& from, StackComponent& to) {
        while (from.IsCanBeReduce() && !to.IsStackFull()) to.TryToAttackStackableObject(*from.DetachLast());
        Frames(kFramesPerFlight);
    }
    void Cycle() {
        Move(*boat, *shop);
        Move(*shop, *boat);
    }

    World world;
    BoatStack* boat = nullptr;
    StackComponent* shop = nullptr;
    std::vector<StackableItem*> fish;
};

void BM_StackCycle(benchmark::State& state) {
    Harbour h;
    h.Cycle();  // warm the pools
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocCounter::Count();
        h.Cycle();
        allocations += AllocCounter::Count() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["frames_per_cycle"] = 2 * kFramesPerFlight;
    state.SetItemsProcessed(state.iterations() * 2 * kFish);
}
BENCHMARK(BM_StackCycle)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
