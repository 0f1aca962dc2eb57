#pragma once
// Reading a level file: parse, check every value and every reference, and only then hand back the
// plain data. Nothing of the scene is touched here, so a broken file never leaves half a level
// behind; BuildLevel (level_builder.h) makes the scene from what this returns.
#include <cstddef>
#include <filesystem>
#include <string>

#include "level/level_data.h"
#include "level/level_reader.h"

/// The largest level file the game reads.
inline constexpr std::size_t kMaxLevelFileBytes = 16 * 1024 * 1024;
/// The most fish a level may place, all its areas together: what a sailing frame of the game and
/// its gathering for drawing handle in half a 60 fps frame of one core (bench_fish_count), so
/// that a machine of two cores without a GPU keeps the rest for drawing.
inline constexpr int kMaxLevelFish = 2000;

/// Reads and checks the level at `path`. Throws JsonError naming the file, the JSON path and the
/// broken rule, e.g. "levels/harbour.json: /fishAreas/2/fishLevel: must be an integer >= 0".
/// A file that cannot be read, is not a regular file or is larger than kMaxLevelFileBytes is a
/// JsonError too (path "/").
LevelData LoadLevel(const std::filesystem::path& path);

/// The same for text already in memory; `file` is the name the errors use.
LevelData ParseLevel(const std::string& text, const std::string& file);
/// The same for JSON already parsed.
LevelData ReadLevel(const nlohmann::json& json, const std::string& file);

/// The name errors give a level file: its path below the assets root ("levels/harbour.json"), or
/// the path as given when it lies elsewhere.
std::string LevelFileLabel(const std::filesystem::path& path);

/// The shipped level: <assets root>/levels/harbour.json.
std::filesystem::path HarbourLevelPath();
