// The framework's part of the scene, which no key of the file describes: Bootstrap with its
// installers, and the two game states that every game system hangs below.
#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/game_state_component.h"
#include "framework/game_state_installer.h"
#include "framework/injections_installer.h"
#include "framework/save/player_data_installer.h"
#include "level/level_section.h"
#include "platform/scene/world.h"

namespace {
void Build(LevelBuild& b) {
    using namespace Tolvar;
    SceneObject& root = b.world.CreateObject("Bootstrap");
    root.AddComponentWith<Bootstrap>([&](Bootstrap& boot) { boot.config = b.assets.gameConfig.get(); });
    root.AddComponentWith<GameStateInstaller>([](GameStateInstaller& i) {
        i.useArray = false;
        i.firstGameState = GameStateID::Game;
    });
    root.AddComponent<PlayerDataInstaller>();
    root.AddComponent<InjectionsInstaller>();

    // Every gameplay system lives below Game; Pause has none of its own, so while the zone intro
    // holds the game in Pause nothing of the round moves.
    SceneObject& game = b.world.CreateObject("Game");
    game.AddComponentWith<GameStateComponent>([](GameStateComponent& s) { s.id = GameStateID::Game; });
    b.gameState = &game.transform();
    SceneObject& pause = b.world.CreateObject("Pause");
    pause.AddComponentWith<GameStateComponent>([](GameStateComponent& s) { s.id = GameStateID::Pause; });
}
}  // namespace

extern const LevelSection kFrameworkSection{.build = Build};
