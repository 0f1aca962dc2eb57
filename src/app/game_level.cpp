#include "app/game_level.h"

#include "app/demo_scene.h"
#include "level/level_loader.h"
#include "platform/scene/world.h"

struct GameLevelData {
    LevelData level;
};

GameLevel::GameLevel() : data_(std::make_unique<GameLevelData>()) {}
GameLevel::GameLevel(GameLevel&&) noexcept = default;
GameLevel& GameLevel::operator=(GameLevel&&) noexcept = default;
GameLevel::~GameLevel() = default;

std::filesystem::path DefaultLevelPath() { return HarbourLevelPath(); }

GameLevel LoadGameLevel(const std::filesystem::path& path) {
    GameLevel level;
    level.label_ = LevelFileLabel(path);
    level.data_->level = LoadLevel(path);
    return level;
}

// Until the level's scene builder lands, the front end shows the demo harbour.
void BuildGameScene(World& world, const GameLevel&) { BuildDemoScene(world); }
