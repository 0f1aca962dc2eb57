/*
 * Pairs a level file's data with its label, and registers both scenes before loading the one asked
 * for.
 */
#include "app/session/game_level.h"

#include "economy/items/items_demo_scene.h"
#include "feedback/sound_settings_listener.h"
#include "level/level_builder.h"
#include "level/level_loader.h"
#include "platform/scene/world.h"

std::filesystem::path DefaultLevelPath() { return HarbourLevelPath(); }

GameLevel LoadGameLevel(const std::filesystem::path& path) { return {LevelFileLabel(path), LoadLevel(path)}; }

void BuildGameScene(World& world, const GameLevel& level, GameScene scene) {
    using namespace Snippets::Items::Demo;
    // Both registrations come before LoadScene, which picks a scene by its build index.
    RegisterLevel(world, level.data);
    world.RegisterScene(kItemsDemoBuildIndex, [](World& w) {
        BuildItemsDemoScene(w);
        // Its buttons click audibly, so the sound switch holds here as in the harbour.
        w.CreateObject("Sound").AddComponent<Snippets::Settings::SoundSettingsListener>();
    });
    // Any value other than ItemsDemo loads the level's scene.
    world.LoadScene(scene == GameScene::ItemsDemo ? kItemsDemoBuildIndex : kLevelBuildIndex);
}
