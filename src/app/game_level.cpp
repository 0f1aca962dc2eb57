#include "app/game_level.h"

#include <fstream>
#include <sstream>

#include "app/demo_scene.h"
#include "platform/scene/world.h"

// Until the level loader lands this only proves the file is JSON and shows the demo harbour.
struct GameLevelData {
    nlohmann::json json;
};

GameLevel::GameLevel() : data_(std::make_unique<GameLevelData>()) {}
GameLevel::GameLevel(GameLevel&&) noexcept = default;
GameLevel& GameLevel::operator=(GameLevel&&) noexcept = default;
GameLevel::~GameLevel() = default;

std::filesystem::path DefaultLevelPath() { return std::filesystem::path(TIDEPAWS_SOURCE_DIR) / "assets" / "levels" / "harbour.json"; }

GameLevel LoadGameLevel(const std::filesystem::path& path) {
    GameLevel level;
    level.label_ = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelError(level.label_, "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    level.data_->json = LevelReader::Parse(text.str(), level.label_);
    if (!level.data_->json.is_object()) throw LevelError(level.label_, "", "must be an object");
    return level;
}

void BuildGameScene(World& world, const GameLevel&) { BuildDemoScene(world); }
