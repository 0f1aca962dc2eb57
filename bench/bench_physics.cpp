// Physics step cost with the sea full of fish: N kinematic sphere triggers that all move every
// step, and the boat's hold (a boat-sized kinematic trigger) sailing a circle through them.
// Reports the step time, the fish-to-hold trigger events per step and the heap allocations
// during the timed steady stretch, which must be 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"

namespace {

constexpr float kDt = World::kFixedStep;

class HoldCounter : public Component {
public:
    long long enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

struct Sea {
    World world;
    std::vector<Rigidbody*> fish;
    std::vector<Vector3> home;
    std::vector<int> phase;  // where on its circle each fish starts
    static constexpr int kLap = 100;  // steps per swim circle (2 s)
    Vector3 circle[kLap];
    Rigidbody* boat = nullptr;
    HoldCounter* hold = nullptr;
    float side = 0;
    long long step = 0;

    explicit Sea(int n, bool swimmingBodies = false) {
        // Two units between fish, a little disorder so that neighbours sometimes touch.
        const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        side = perRow * 2.0f;
        std::uint32_t seed = 7;
        auto rnd = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int k = 0; k < kLap; ++k) {
            float a = 6.2831853f * k / kLap;
            circle[k] = {std::cos(a) * 0.3f, 0, std::sin(a) * 0.3f};
        }
        SceneObject& area = world.CreateObject("SpawnArea");
        for (int i = 0; i < n; ++i) {
            SceneObject& f = world.CreateObject("Fish", &area.transform());
            Vector3 at{(i % perRow) * 2.0f + rnd() - 0.5f - side / 2, -0.3f, (i / perRow) * 2.0f + rnd() - 0.5f - side / 2};
            f.transform().SetLocalPosition(at);
            f.layer = 8;
            auto& c = f.AddComponent<SphereCollider>();
            c.radius = 0.5f;
            c.isTrigger = !swimmingBodies;
            auto& rb = f.AddComponent<Rigidbody>();
            rb.isKinematic = !swimmingBodies;
            fish.push_back(&rb);
            home.push_back(at);
            phase.push_back(static_cast<int>(rnd() * kLap));
        }
        SceneObject& b = world.CreateObject("Boat");
        boat = &b.AddComponent<Rigidbody>();
        boat->isKinematic = true;
        SceneObject& h = world.CreateObject("Hold", &b.transform());
        auto& box = h.AddComponent<BoxCollider>();
        box.size = {3, 2, 6};
        box.isTrigger = true;
        hold = &b.AddComponent<HoldCounter>();
    }

    // What the game's fixed update does: every fish swims a small circle, the boat sails a big one.
    void Move() {
        ++step;
        const float t = static_cast<float>(step) * kDt;
        const int at = static_cast<int>(step % kLap);
        for (size_t i = 0; i < fish.size(); ++i) fish[i]->MovePosition(home[i] + circle[(at + phase[i]) % kLap]);
        const float r = std::min(20.0f, side * 0.4f), w = 8.0f / r;  // 8 units per second
        boat->MovePosition({std::cos(t * w) * r, 0, std::sin(t * w) * r});
        boat->MoveRotation(Quaternion::Euler(0, -t * w * 57.29578f, 0));
    }
    int StepsPerLap() const {
        const float r = std::min(20.0f, side * 0.4f);
        return static_cast<int>(2 * 3.14159265f * r / 8.0f / kDt) + 1;
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Sea sea(static_cast<int>(state.range(0)));
    if (state.range(1) > 0) sea.world.physics().SetCellSize(static_cast<float>(state.range(1)));
    // Two laps of the boat: every buffer has grown to what this scene needs.
    for (int i = 0, n = 2 * sea.StepsPerLap(); i < n; ++i) {
        sea.Move();
        sea.world.physics().Step(kDt);
    }
    const long long enters0 = sea.hold->enters;
    const std::uint64_t allocs0 = AllocCounter::Count();
    for (auto _ : state) {
        // The swimming is the game's work; the step is what is measured here.
        state.PauseTiming();
        sea.Move();
        state.ResumeTiming();
        sea.world.physics().Step(kDt);
    }
    const std::uint64_t allocs = AllocCounter::Count() - allocs0;
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocs);
    state.counters["hold_enters_per_step"] = static_cast<double>(sea.hold->enters - enters0) / steps;
    state.counters["contacts"] = sea.world.physics().contactCount();
    state.counters["ns_per_fish"] =
        benchmark::Counter(steps * static_cast<double>(state.range(0)), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep)->ArgsProduct({{1000, 3000, 10000}, {0}})->Unit(benchmark::kMicrosecond);
// Cell sizes around the default, at the large scene.
BENCHMARK(BM_PhysicsStep)->ArgsProduct({{10000}, {2, 3, 4, 6}})->Unit(benchmark::kMicrosecond);

// Free fish as the game keeps them while they swim: dynamic solid bodies that shove their
// neighbours, so every one is swept and pushed out each step.
void BM_PhysicsStepDynamicFish(benchmark::State& state) {
    Sea sea(static_cast<int>(state.range(0)), true);
    for (int i = 0, n = 2 * sea.StepsPerLap(); i < n; ++i) {
        sea.Move();
        sea.world.physics().Step(kDt);
    }
    const std::uint64_t allocs0 = AllocCounter::Count();
    for (auto _ : state) {
        state.PauseTiming();
        sea.Move();
        state.ResumeTiming();
        sea.world.physics().Step(kDt);
    }
    state.counters["allocs"] = static_cast<double>(AllocCounter::Count() - allocs0);
    state.counters["contacts"] = sea.world.physics().contactCount();
}
BENCHMARK(BM_PhysicsStepDynamicFish)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same scene driven through whole frames, the fish moved from FixedUpdate.
class Swimmer : public Component {
public:
    Sea* sea = nullptr;
    void FixedUpdate() override { sea->Move(); }
};

void BM_FrameWithSea(benchmark::State& state) {
    Sea sea(static_cast<int>(state.range(0)));
    sea.world.CreateObject("Driver").AddComponent<Swimmer>().sea = &sea;
    for (int i = 0, n = 2 * sea.StepsPerLap(); i < n; ++i) sea.world.Step(kDt);
    const std::uint64_t allocs0 = AllocCounter::Count();
    for (auto _ : state) sea.world.Step(kDt);
    state.counters["allocs"] = static_cast<double>(AllocCounter::Count() - allocs0);
}
BENCHMARK(BM_FrameWithSea)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
