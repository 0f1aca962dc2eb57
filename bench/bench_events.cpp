// Cost of the event bus: one raise to 1,000 subscribers (goal: at most 10 us), and heap allocations
// over many raises in steady play, which must be 0, including raises whose handlers switch
// subscribers on and off as scene objects are toggled.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "platform/scene/world.h"

using EventBusSystem::EventBus;
using EventBusSystem::Subscribes;

namespace {
// Like a fish: listens to two interfaces, does a little work per call.
struct FishLike final : Subscribes<IUpdateFishLevel, IBuyZoo> {
    int level = 0;
    void UpdateLevel() override { ++level; }
    void UpdateZoo(ZooType zooType) override { level += static_cast<int>(zooType); }
};

// Like an effect switcher: each raise takes one subscriber off and puts another one on.
struct Churner final : Subscribes<IUpdateFishLevel> {
    FishLike* off = nullptr;
    FishLike* on = nullptr;
    void UpdateLevel() override {
        EventBus::Unsubscribe(off);
        EventBus::Subscribe(on);
        std::swap(off, on);
    }
};

struct Subscribed {
    explicit Subscribed(int n) : fish(static_cast<size_t>(n)) {
        for (FishLike& f : fish) EventBus::Subscribe(&f);
    }
    ~Subscribed() {
        for (FishLike& f : fish) EventBus::Unsubscribe(&f);
    }
    std::vector<FishLike> fish;
};

void BM_RaiseTo1000Subscribers(benchmark::State& state) {
    World world;  // the game whose bus this is
    Subscribed subs(1000);
    for (auto _ : state) EventBus::RaiseEvent<IUpdateFishLevel>(&IUpdateFishLevel::UpdateLevel);
    benchmark::DoNotOptimize(subs.fish[0].level);
    state.counters["subscribers"] = 1000;
    // Seconds per raise (shown as e.g. 2.2u); the goal is 10u.
    state.counters["per_raise"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RaiseTo1000Subscribers);

void BM_RaiseAllocations(benchmark::State& state) {
    World world;
    Subscribed subs(1000);
    FishLike spareA, spareB;
    Churner churner;
    churner.off = &spareA;
    churner.on = &spareB;
    EventBus::Subscribe(&spareA);
    EventBus::Subscribe(&churner);
    const ZooType type = ZooType::dog;
    auto raiseAll = [&] {
        EventBus::RaiseEvent<IUpdateFishLevel>(&IUpdateFishLevel::UpdateLevel);
        EventBus::RaiseEvent<IBuyZoo>([type](IBuyZoo& s) { s.UpdateZoo(type); });
        EventBus::RaiseEvent<IBuyZone>(&IBuyZone::UpdateZone);  // nobody listens
    };
    for (int i = 0; i < 4; ++i) raiseAll();  // lists reach their steady capacity
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocCounter::Count();
        for (int i = 0; i < 1000; ++i) raiseAll();
        allocations += AllocCounter::Count() - before;
    }
    EventBus::Unsubscribe(&churner);
    EventBus::Unsubscribe(&spareA);
    EventBus::Unsubscribe(&spareB);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["raises"] = static_cast<double>(state.iterations() * 3000);
    if (allocations != 0) state.SkipWithError("a raise allocated");
}
BENCHMARK(BM_RaiseAllocations);
}  // namespace

BENCHMARK_MAIN();
