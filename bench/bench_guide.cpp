// The tutorial's guidance in steady play: the player walks to the tutorial's target and away
// again, so the quest pointer flies over the target, hovers, is called back and glides to him,
// while the tutorial engine runs its current step every frame. Reports the time per round trip
// and the heap allocations over the steady rounds, which must be 0.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "alloc_counter.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "tutorial/engine/tutorial_system.h"
#include "tutorial/steps/buy_animal_state_configuration.h"
#include "tutorial/steps/game_tutorial_steps.h"
#include "zones/window_quest_pointer.h"

namespace {
constexpr float kFrame = 0.02f;
constexpr int kFramesPerLeg = 100;  // 2 s each way: the flight ends and the glide gets home

struct Guide {
    Guide() {
        node.name = "Round";
        node.steps.push_back(GameTutorialSteps().Create("MoveToShopTutor"));
        world.Batch([&] {
            player = &world.CreateObject("Player").transform();
            Transform& shop = world.CreateObject("Shop").transform();
            shop.SetPosition({30, 0, 0});
            world.CreateObject("Places").AddComponentWith<BuyAnimalStateConfiguration>([&](BuyAnimalStateConfiguration& c) {
                c.positionToShop = &shop;
                c.player = player;
            });
            SceneObject& pointer = world.CreateObject("Quest Pointer");
            SceneObject& arrow = world.CreateObject("Arrow", &pointer.transform());
            arrow.AddComponent<Animator>();
            pointer.AddComponentWith<WindowQuestPointer>([&](WindowQuestPointer& q) {
                q.tutorialWorkPointer = &arrow.transform();
                q.playerTransform = player;
            });
            world.CreateObject("Tutorial").AddComponentWith<Snippets::Tutorial::TutorialSystem>(
                [&](Snippets::Tutorial::TutorialSystem& t) { t.nodes = {&node}; });
        });
    }
    void Leg(float x) {
        for (int i = 0; i < kFramesPerLeg; ++i) {
            player->SetPosition({x, 0, 0});
            world.Step(kFrame);
        }
    }
    // Close to the shop (within 7 units, never within 2) and back beyond.
    void RoundTrip() {
        Leg(26.0f);
        Leg(10.0f);
    }

    ScopedLogCapture log;
    Snippets::Tutorial::TutorialNode node;
    World world;
    Transform* player = nullptr;
};

void BM_GuideRoundTrip(benchmark::State& state) {
    auto guide = std::make_unique<Guide>();
    guide->RoundTrip();  // warm the pools
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocCounter::Count();
        guide->RoundTrip();
        allocations += AllocCounter::Count() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["frames_per_round_trip"] = 2 * kFramesPerLeg;
}
BENCHMARK(BM_GuideRoundTrip)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
