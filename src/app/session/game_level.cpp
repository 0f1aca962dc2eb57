#include "app/session/game_level.h"

#include "level/level_builder.h"
#include "level/level_loader.h"
#include "platform/scene/world.h"

std::filesystem::path DefaultLevelPath() { return HarbourLevelPath(); }

GameLevel LoadGameLevel(const std::filesystem::path& path) { return {LevelFileLabel(path), LoadLevel(path)}; }

void BuildGameScene(World& world, const GameLevel& level) { BuildLevel(world, level.data); }
