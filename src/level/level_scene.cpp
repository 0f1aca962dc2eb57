/*
 * Supplies the full types that the header only forward-declares.
 */
#include "level/level_scene.h"

#include "fishing/fish_configuration.h"
#include "framework/game_config.h"
#include "platform/scene/world.h"
#include "player/player_configuration.h"
#include "tutorial/engine/tutorial_node.h"
#include "zoo/animal_configuration.h"

LevelAssets::LevelAssets() : gameConfig(std::make_unique<Tolvar::GameConfig>()) {}
// Defined here because destroying the unique_ptr members needs their complete types.
LevelAssets::~LevelAssets() = default;

LevelScene* LevelScene::Find(const World& world) { return world.FindFirst<LevelScene>(); }
