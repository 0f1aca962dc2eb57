#pragma once
// The level the front end plays, in two steps so that nothing is touched before the file is known
// to be good: LoadGameLevel reads and checks the whole file (throwing JsonError), BuildGameScene
// then makes the scene from it.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/session/session_options.h"
#include "level/level_data.h"
#include "level/level_reader.h"

class World;

struct GameLevel {
    /// The name errors and reports give the file ("levels/harbour.json").
    std::string label;
    /// CRC-32 of the file's bytes: a recording notes it, so that its replay can tell another level.
    std::uint32_t crc32 = 0;
    LevelData data;
};

/// The shipped harbour level.
std::filesystem::path DefaultLevelPath();
/// Reads and checks a level file. Throws JsonError naming the file, the JSON path and the rule.
GameLevel LoadGameLevel(const std::filesystem::path& path);
/// Registers the game's scenes in `world` (the level's harbour as scene 0, the items demo as
/// scene 1) and loads `scene`.
void BuildGameScene(World& world, const GameLevel& level, GameScene scene = GameScene::Harbour);
