#pragma once
// The shipped harbour level as JSON, for tests that change it a little and load the result.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "level/level_loader.h"

inline nlohmann::json HarbourJson() {
    std::ifstream in(HarbourLevelPath());
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}
