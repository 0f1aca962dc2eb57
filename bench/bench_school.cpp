// A school of fish and one boat: N free fish swim round their start points (uniform in a
// 200 x 200 square at height 0, placed by the spawner) while a boat's trigger stack of radius 3
// circles the origin at radius 60, 0.01 rad per frame, catching the fish it touches. 600 frames
// of 1/60 s. Reports the mean cost of a frame, the fish caught, and the heap allocations once the
// scene has settled.
//
// BM_School is the plain scene (a fish is its component and a sphere
// collider); BM_SchoolWithBodies gives every fish the dynamic body the game's templates have.
// Fish pass through each other in both: only the boat's trigger meets them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "alloc_counter.h"
#include "fishing/fish_component.h"
#include "fishing/fish_configuration.h"
#include "fishing/fish_spawner_system.h"
#include "fishing/stack_component.h"
#include "fishing/stack_trigger_listener.h"
#include "fishing/stackable_item.h"
#include "framework/injections_installer.h"
#include "framework/save/player_data.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/random/random.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_engine.h"

namespace {

constexpr int kFrames = 600;
// Frames before the allocation count starts: pools, lists and physics buffers reach their size.
constexpr int kWarmUpFrames = 60;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSquare = 200.0f;
constexpr float kBoatOrbit = 60.0f;
constexpr float kBoatReach = 3.0f;
constexpr float kStepRadians = 0.01f;
constexpr int kFishLayer = 4;
constexpr int kBoatLayer = 5;

/// Hands the progress record to a system the way the start-up injection does.
inline void GivePlayerData(Tolvar::GameSystem& system, Tolvar::PlayerData& data) {
    const std::vector<Tolvar::InjectionItem> items{Tolvar::InjectionItem(&data)};
    system.SystemClass().fields().InjectInto(system, items);
}

/// The compared scene's fish is a FishComponent and a sphere collider; the game's fish templates
/// also carry a physics body, which is dynamic while the fish swims.
Prefab FishTemplate(bool withBody) {
    return {"Fish", [withBody](SceneObject& root) {
                root.layer = kFishLayer;
                if (withBody) root.AddComponent<Rigidbody>();
                root.AddComponentWith<SphereCollider>([](SphereCollider& c) { c.radius = 0.3f; });
                StackableItem& item = root.AddComponent<StackableItem>();
                root.AddComponentWith<FishComponent>([&](FishComponent& f) {
                    f.swimmingRadius = 6.0f;
                    f.stackableItem = &item;
                });
            }};
}

struct School {
    World world;
    Tolvar::PlayerData player;
    FishConfiguration looks;
    FishSpawnerSystem* spawner = nullptr;
    StackComponent* boat = nullptr;
    Transform* boatBody = nullptr;
    float angle = 0.0f;

    School(int fishCount, bool withBodies) {
        Random::InitState(2024);
        world.physics().IgnoreLayerCollision(kFishLayer, kFishLayer);
        world.tweens().Reserve(4096);
        looks.speed = 2.0f;
        looks.speedRotation = 3.0f;

        SceneObject& water = world.CreateObject("Water");
        spawner = &world.CreateObject("Spawner").AddComponentWith<FishSpawnerSystem>([&](FishSpawnerSystem& s) {
            FishSpawnConfiguration area;
            area.amountFish = fishCount;
            area.fishLevel = 1;
            area.center = &water.transform();
            area.radius = kSquare;
            area.radius2 = kSquare;
            area.fish.push_back(FishTemplate(withBodies));
            area.fishConfigurations.push_back(&looks);
            s.fishSpawnConfigurations.push_back(std::move(area));
        });
        GivePlayerData(*spawner, player);
        spawner->OnInit();

        world.Batch([&] {
            SceneObject& body = world.CreateObject("Boat");
            body.layer = kBoatLayer;
            boatBody = &body.transform();
            boatBody->SetPosition({kBoatOrbit, 0, 0});
            body.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; });
            body.AddComponentWith<SphereCollider>([](SphereCollider& c) {
                c.radius = kBoatReach;
                c.isTrigger = true;
            });
            StackTriggerListener& listener = body.AddComponent<StackTriggerListener>();
            SceneObject& anchor = world.CreateObject("Deck", boatBody);
            boat = &body.AddComponentWith<StackComponent>([&](StackComponent& s) {
                s.IsTriggerStack = true;
                s.stackTriggerListener = &listener;
                s.startPos = &anchor.transform();
                s.maxElement = fishCount;
                s.size = {20, 50, 20};
                s.intervals = {0.2f, 0.2f, 0.2f};
                s.attachedObject.reserve(static_cast<size_t>(fishCount));  // the whole catch fits
            });
        });
    }

    void Frame() {
        angle += kStepRadians;
        boatBody->SetPosition({kBoatOrbit * std::cos(angle), 0.0f, kBoatOrbit * std::sin(angle)});
        world.Step(kFrame);
    }

    int Caught() const {
        int caught = 0;
        for (FishComponent* f : spawner->SpawnedFishOf(spawner->fishSpawnConfigurations[0]))
            caught += f->IsAttached();
        return caught;
    }
};

void RunSchool(benchmark::State& state, bool withBodies) {
    const int fishCount = static_cast<int>(state.range(0));
    double microsPerFrame = 0;
    double caught = 0;
    double allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto school = std::make_unique<School>(fishCount, withBodies);
        state.ResumeTiming();

        // Every frame is timed, the first ones (Start callbacks, first labels, first physics step)
        // included; allocations are counted once the scene has settled.
        std::uint64_t settled = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            if (i == kWarmUpFrames) settled = AllocCounter::Count();
            school->Frame();
        }
        const auto end = std::chrono::steady_clock::now();

        state.PauseTiming();
        allocations += static_cast<double>(AllocCounter::Count() - settled);
        microsPerFrame += std::chrono::duration<double, std::micro>(end - start).count() / kFrames;
        caught += school->Caught();
        school.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = microsPerFrame / runs;
    state.counters["fish_caught"] = caught / runs;
    state.counters["allocations_in_steady_frames"] = allocations / runs;
    state.SetLabel(std::to_string(fishCount) + " fish, " + std::to_string(kFrames) + " frames");
}
void BM_School(benchmark::State& state) { RunSchool(state, false); }
void BM_SchoolWithBodies(benchmark::State& state) { RunSchool(state, true); }
BENCHMARK(BM_School)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchoolWithBodies)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
