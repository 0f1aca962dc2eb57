/*
 * Reads a level file into checked data and its checksum without needing a World, then registers
 * the game's two scenes and loads the one asked for.
 */
#include "app/session/game_level.h"

#include "economy/items/items_demo_scene.h"
#include "feedback/sound_settings_listener.h"
#include "level/level_builder.h"
#include "level/level_loader.h"
#include "platform/resources/input_file.h"
#include "platform/scene/world.h"
#include "platform/serialization/crc32.h"
#include "platform/serialization/json_reader.h"

std::filesystem::path DefaultLevelPath() { return HarbourLevelPath(); }

GameLevel LoadGameLevel(const std::filesystem::path& path) {
    GameLevel level;
    level.label = LevelFileLabel(path);
    std::string text;
    try {
        text = ReadInputFile(path, kMaxLevelFileBytes, "a level");
    } catch (const InputFileError& e) {
        // Rethrown as JsonError with an empty JSON path, so a caller catches one type for an
        // unreadable and a malformed file alike.
        throw JsonError(level.label, "", std::string("cannot be read: ") + e.what());
    }
    // Taken over the raw text, so a change of white space alone counts too.
    level.crc32 = Crc32({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    level.data = ParseLevel(text, level.label);
    return level;
}

void BuildGameScene(World& world, const GameLevel& level, GameScene scene) {
    using namespace Snippets::Items::Demo;
    RegisterLevel(world, level.data);
    world.RegisterScene(kItemsDemoBuildIndex, [](World& w) {
        BuildItemsDemoScene(w);
        // Its buttons click audibly, so the sound switch holds here as in the harbour.
        w.CreateObject("Sound").AddComponent<Snippets::Settings::SoundSettingsListener>();
    });
    // Comes after both registrations, as it loads by build index.
    world.LoadScene(scene == GameScene::ItemsDemo ? kItemsDemoBuildIndex : kLevelBuildIndex);
}
