#include "framework_scene.h"

#include "framework/game_state_component.h"
#include "framework/game_state_installer.h"
#include "framework/injections_installer.h"
#include "framework/save/player_data_installer.h"

namespace framework_bench {

long long g_updates = 0;

// Starting a fetch block of its own: where it happened to lie otherwise moved the forwarding's
// figure by a sixth with unrelated code.
__attribute__((aligned(64))) void CountingSystem::OnUpdate() { ++g_updates; }

Scene::Scene() {
    using namespace Tolvar;
    world.Batch([&] {
        SceneObject& root = world.CreateObject("Bootstrap");
        bootstrap = &root.AddComponentWith<Bootstrap>([&](Bootstrap& b) { b.config = &config; });
        root.AddComponent<GameStateInstaller>();
        root.AddComponent<PlayerDataInstaller>();
        root.AddComponent<InjectionsInstaller>();
        SceneObject& game = world.CreateObject("Game");
        game.AddComponentWith<GameStateComponent>([](GameStateComponent& c) { c.id = GameStateID::Game; });
        AddSystems0(world, game.transform());
        AddSystems1(world, game.transform());
        AddSystems2(world, game.transform());
        AddSystems3(world, game.transform());
    });
    for (int i = 0; i < 120; ++i) world.Step(kFrame);  // start-up and warm-up
}

}  // namespace framework_bench
