#pragma once
// Making the scene from level data. The game's whole scene comes from here: the framework
// (Bootstrap, installers, the Game and Pause states with their systems), the visible harbour, the
// character, the boat, the pads, cameras, input, the money label, fish and the shop, wired together,
// each built by its section in the order of level_sections.cpp.
#include <memory>

#include "level/level_data.h"
#include "level/level_scene.h"

class World;

/// The build index a level is registered under.
inline constexpr int kLevelBuildIndex = 0;

/// Registers the level as scene 0 of `world` (so that GameRestart reloads it) and loads it: at
/// once, or at the end of the frame when called during one. The data is copied.
void BuildLevel(World& world, const LevelData& level);
/// Only registers the level as scene 0, for a world that opens another scene first.
void RegisterLevel(World& world, const LevelData& level);

/// Builds the level's objects into `world` now, without registering a scene (BuildLevel's scene
/// builder). Returns the level's LevelScene.
LevelScene& AssembleLevel(World& world, std::shared_ptr<const LevelData> level);
