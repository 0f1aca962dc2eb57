#include "app/game_level.h"

#include "app/demo_scene.h"
#include "level/level_loader.h"
#include "platform/scene/world.h"

std::filesystem::path DefaultLevelPath() { return HarbourLevelPath(); }

GameLevel LoadGameLevel(const std::filesystem::path& path) { return {LevelFileLabel(path), LoadLevel(path)}; }

// Until the level's scene builder lands, the front end shows the demo harbour.
void BuildGameScene(World& world, const GameLevel&) { BuildDemoScene(world); }
