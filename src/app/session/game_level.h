#pragma once
// The level the front end plays, in two steps so that nothing is touched before the file is known
// to be good: LoadGameLevel reads and checks the whole file (throwing LevelError), BuildGameScene
// then makes the scene from it.
#include <filesystem>
#include <string>

#include "level/level_data.h"
#include "level/level_reader.h"

class World;

struct GameLevel {
    /// The name errors and reports give the file ("levels/harbour.json").
    std::string label;
    LevelData data;
};

/// The shipped harbour level.
std::filesystem::path DefaultLevelPath();
/// Reads and checks a level file. Throws LevelError naming the file, the JSON path and the rule.
GameLevel LoadGameLevel(const std::filesystem::path& path);
/// Builds the level's scene into `world`.
void BuildGameScene(World& world, const GameLevel& level);
