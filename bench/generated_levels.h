#pragma once
// Levels made from the harbour for the scaling benchmarks: the same sections and rules, only bigger.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "level/level_data.h"
#include "level/level_loader.h"
#include "platform/serialization/json_reader.h"

namespace GeneratedLevels {

/// The harbour's text as shipped.
inline std::string HarbourText() {
    std::ifstream in(HarbourLevelPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The harbour with a single fish area, its first, holding `fish` fish: every fish in the same few
/// square units of water, as a level that asks for a huge school gets.
inline LevelData Crowd(int fish) {
    LevelData level = LoadLevel(HarbourLevelPath());
    FishAreaData area = level.fishAreas.front();
    area.spawn.amountFish = fish;
    level.fishAreas = {area};
    return level;
}

/// The harbour text with `copies` more copies of its scenery (props and blocking edges) and of its
/// first fish area, renamed and moved to its own square of sea 60 units on a side, laid out in rows
/// south of the harbour. The copied areas place no fish, so that the text keeps the level rules'
/// bound on fish; FillCopies gives them their fish once the text is read.
inline std::string Sized(int copies) {
    Json level = JsonReader::Parse(HarbourText(), "harbour");
    const Json props = level["props"], edges = level["blockingEdges"], area = level["fishAreas"][0];
    constexpr int kPerRow = 64;
    constexpr float kSpacing = 60.0f;
    auto moved = [](Json v, const char* key, float dx, float dz) {
        v[key][0] = v[key][0].get<float>() + dx;
        v[key][2] = v[key][2].get<float>() + dz;
        return v;
    };
    for (int c = 0; c < copies; ++c) {
        const float dx = (c % kPerRow - kPerRow / 2) * kSpacing, dz = -(c / kPerRow + 1) * kSpacing;
        for (const Json& p : props) {
            Json prop = moved(p, "position", dx, dz);
            prop["name"] = p["name"].get<std::string>() + " " + std::to_string(c);
            level["props"].push_back(prop);
        }
        for (const Json& e : edges) {
            Json edge = moved(e, "center", dx, dz);
            edge["name"] = e["name"].get<std::string>() + " " + std::to_string(c);
            level["blockingEdges"].push_back(edge);
        }
        Json a = moved(area, "center", dx, dz);
        a["name"] = area["name"].get<std::string>() + " " + std::to_string(c);
        a["amountFish"] = 0;
        level["fishAreas"].push_back(a);
    }
    return level.dump();
}

/// The harbour text with `walls` more blocking edges, 60 units long and thin, crossing the open sea
/// north of the bay at every turn: the kind of file that made the level's checks crawl, each wall
/// asked about every cell near it.
inline std::string Walled(int walls) {
    Json level = JsonReader::Parse(HarbourText(), "harbour");
    std::uint32_t state = 12345;
    auto next = [&](float lo, float hi) {
        state = state * 1664525u + 1013904223u;  // the same walls on every machine
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < walls; ++i) {
        Json wall = Json::object();
        wall["name"] = "Wall " + std::to_string(i);
        wall["center"] = Json::array({next(-60, 60), 0.5f, next(75, 100)});
        wall["size"] = Json::array({60.0f, 2.0f, 0.2f});
        wall["rotationY"] = next(0, 180);
        level["blockingEdges"].push_back(wall);
    }
    return level.dump();
}

/// A level read from Sized's text with every copied area as full as the harbour's first: a size
/// beyond the rules' bound on fish, built in code as Crowd's school is.
inline void FillCopies(LevelData& level) {
    const size_t shipped = ParseLevel(HarbourText(), "harbour").fishAreas.size();
    for (size_t i = shipped; i < level.fishAreas.size(); ++i) level.fishAreas[i].spawn.amountFish = level.fishAreas[0].spawn.amountFish;
}

}  // namespace GeneratedLevels
