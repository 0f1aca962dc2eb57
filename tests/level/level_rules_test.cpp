// The rules that look at the level as a place: walking stays on land, sailing on the water, and the
// boat's glide back to its mooring clears the pier. Each case changes the shipped harbour a little.
#include <gtest/gtest.h>

#include <functional>

#include "harbour_json.h"
#include "level/level_loader.h"

namespace {
using nlohmann::json;

json& Edge(json& level, const std::string& name) {
    for (json& e : level["blockingEdges"])
        if (e["name"] == name) return e;
    throw std::runtime_error("no blocking edge " + name);
}

void RemoveEdge(json& level, const std::string& name) {
    json& edges = level["blockingEdges"];
    for (size_t i = 0; i < edges.size(); ++i)
        if (edges[i]["name"] == name) return edges.erase(i);
    throw std::runtime_error("no blocking edge " + name);
}

// The sea's east wall, starting `gap` above the wall along the south shore east of the harbour.
void OpenEastGap(json& level, float gap) {
    json& east = Edge(level, "SeaEast");
    const float top = east["center"][2].get<float>() + east["size"][2].get<float>() / 2;
    const json& shore = Edge(level, "SeaSouthEast");
    const float bottom = shore["center"][2].get<float>() + shore["size"][2].get<float>() / 2 + gap;
    east["center"][2] = (top + bottom) / 2;
    east["size"][2] = top - bottom;
}

// A solid box standing where the end of the pier's wall was.
json PierEndProp(bool solid) {
    json prop = {{"name", "Gate"}, {"shape", "Box"}, {"position", {3.5, 0.5, 6.6}}, {"scale", {2.8, 2, 0.4}}, {"color", "#888888"}};
    if (!solid) prop["solid"] = false;
    return prop;
}

std::string ErrorOf(const std::function<void(json&)>& change) {
    json level = HarbourJson();
    change(level);
    try {
        ParseLevel(level.dump(), "levels/t.json");
    } catch (const JsonError& e) {
        return e.what();
    }
    return "(no error)";
}
}  // namespace

TEST(LevelRulesTest, TheHarbourIsClosedAndItsWayHomeClear) { EXPECT_EQ(ErrorOf([](json&) {}), "(no error)"); }

TEST(LevelRulesTest, WalkingAndSailingStayInsideTheWalls) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* error;  // the start of the message, or "(no error)"
    };
    const char* offLand = "levels/t.json: /player/start: the character can walk from here off the land, to [";
    const char* offWater = "levels/t.json: /boat/mooring/position: the boat can sail from here off the water, to [";
    const Case cases[] = {
        {"no wall behind the lawn", [](json& l) { RemoveEdge(l, "QuayBack"); }, offLand},
        {"no wall at the pier's end", [](json& l) { RemoveEdge(l, "PierEnd"); }, offLand},
        {"a solid prop closes the pier's end", [](json& l) { RemoveEdge(l, "PierEnd"), l["props"].push_back(PierEndProp(true)); },
         "(no error)"},
        {"a prop that is not solid does not", [](json& l) { RemoveEdge(l, "PierEnd"), l["props"].push_back(PierEndProp(false)); },
         offLand},
        {"no wall along the zoo's shore", [](json& l) { RemoveEdge(l, "ZooFront"); }, offLand},
        {"the shore east of the zoo open", [](json& l) { RemoveEdge(l, "SeaSouthEast"); }, offWater},
        {"the south-west shore open", [](json& l) { RemoveEdge(l, "SeaSouthWest"); }, offWater},
        {"no north wall", [](json& l) { RemoveEdge(l, "SeaNorth"); }, offWater},
        // The boat is 1.6 wide: it slips through a gap of 2 units, not through one of 1.2.
        {"a gap the boat fits through", [](json& l) { OpenEastGap(l, 2.0f); }, offWater},
        {"a gap narrower than the boat", [](json& l) { OpenEastGap(l, 1.2f); }, "(no error)"},
        {"the start inside a wall", [](json& l) { l["player"]["start"] = {0, 0.5, 0.2}; },
         "levels/t.json: /player/start: the character stands in a blocking edge or a solid prop here"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.change);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << "\n  gave " << error << "\n  want " << c.error;
    }
}

TEST(LevelRulesTest, TheGlideHomeKeepsTheHullOffThePier) {
    // A boat moored or landing close to the pier could turn its stern through it on the way back.
    EXPECT_EQ(ErrorOf([](json& l) { l["boat"]["mooring"]["position"] = {1.2, -0.25, 4.0}; }),
              "levels/t.json: /boat/mooring/position: a hull turning here can sweep through PierWest: keep the mooring further from it");
    const std::string pad = ErrorOf([](json& l) { l["shorePads"][1]["position"] = {0.5, 0.1, 8.0}; });
    EXPECT_EQ(pad.rfind("levels/t.json: /shorePads/1: a boat landing here sweeps through Pier", 0), 0u) << pad;
    // Far out in open water nothing is in the way.
    EXPECT_EQ(ErrorOf([](json& l) { l["shorePads"][1]["position"] = {-4.0, 0.1, 16.0}; }), "(no error)");
}

// Walls stop a body only within what the physics sweeps of its move in a step: 32 times the
// character's capsule radius, the boat hull's smallest half size, an animal's body radius.
TEST(LevelRulesTest, SpeedsStayWithinWhatTheWallsCanStop) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* error;
    };
    const Case cases[] = {
        {"walking at the bound", [](json& l) { l["movement"]["walk"]["speed"] = 560; }, "(no error)"},
        {"walking past it", [](json& l) { l["movement"]["walk"]["speed"] = 561; },
         "levels/t.json: /movement/walk/speed: must be at most 560 for the character (/player/colliderRadius 0.35): faster, it moves "
         "more in one physics step (0.02 s) than the physics sweeps for walls, 11.2, and passes through them"},
        {"a wider character may walk faster",
         [](json& l) { l["movement"]["walk"]["speed"] = 640, l["player"]["colliderRadius"] = 0.4; }, "(no error)"},
        {"sailing at the bound", [](json& l) { l["movement"]["sail"]["speed"] = 720; }, "(no error)"},
        {"sailing past it", [](json& l) { l["movement"]["sail"]["speed"] = 721; },
         "levels/t.json: /movement/sail/speed: must be at most 720 for the boat (half the smallest side of /boat/collider/size, 0.45)"},
        {"one way of moving for both", [](json& l) { l["boat"]["movement"] = "walk", l["movement"]["walk"]["speed"] = 600; },
         "levels/t.json: /movement/walk/speed: must be at most 560 for the character"},
        {"an animal at the bound", [](json& l) { l["animals"][0]["movement"]["speed"] = 16.8; }, "(no error)"},
        {"an animal past it", [](json& l) { l["animals"][0]["movement"]["speed"] = 16.9; },
         "levels/t.json: /animals/0/movement/speed: must be at most 16.8 at scale 1.5: the physics sweeps a step for walls only that far"},
        {"an animal too small for its default speed",
         [](json& l) { l["animals"][0].erase("movement"), l["animals"][0]["scale"] = 0.008; },
         "levels/t.json: /animals/0/scale: is too small for the animal's speed, which must be at most 0.0896 at scale 0.008"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.change);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << "\n  gave " << error << "\n  want " << c.error;
    }
}
