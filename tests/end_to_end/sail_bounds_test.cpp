// Sailing hard at the edge of the harbour's sea for a minute keeps the boat on the water: the walls
// round the bay hold it, in the game the binary plays.
#include <gtest/gtest.h>

#include "level/level_loader.h"
#include "level/level_solids.h"
#include "sim_runner.h"

namespace {
// From the start to the boarding pad on the pier (north-east, then north); the stick is released
// while the pad fills and the character jumps aboard.
constexpr const char* kBoard = R"(
  {"t": 0, "x": 0.7071, "y": 0.7071},
  {"t": 0.57, "x": 0, "y": 1},
  {"t": 1.73, "x": 0, "y": 0})";
}  // namespace

TEST_F(SimTest, ASailOfAMinuteAgainstTheShoreStaysOnTheWater) {
    struct Sail {
        const char* what;
        const char* legs;  // set-points after boarding
        int seconds;
    };
    const Sail sails[] = {
        {"south from the mooring", R"({"t": 5, "x": 0, "y": -1})", 65},
        {"west along the quay, then south", R"({"t": 5, "x": -1, "y": 0}, {"t": 13, "x": 0, "y": -1})", 73},
        {"east round the pier, then south",
         R"({"t": 5, "x": 0, "y": 1}, {"t": 7, "x": 1, "y": 0}, {"t": 15, "x": 0, "y": -1})", 75},
        {"south-east, past the end of the quay", R"({"t": 5, "x": 0, "y": 1}, {"t": 7, "x": 0.7071, "y": -0.7071})", 67},
    };
    const LevelData level = LoadLevel(HarbourLevelPath());
    for (const Sail& s : sails) {
        SCOPED_TRACE(s.what);
        WriteFile(Path("sail.json"), std::string("[") + kBoard + ",\n  " + s.legs + "\n]");
        SimRun r = Sim({"--seconds", std::to_string(s.seconds), "--input", Path("sail.json")}, std::string("data-") + s.what);
        ASSERT_EQ(r.status, 0) << r.output;
        const auto& player = r.report["player"];
        ASSERT_EQ(player["state"], "ShipWalkState") << r.report.dump(2);
        ASSERT_TRUE(player["aboard"].get<bool>());
        const Vector2 at{player["position"][0].get<float>(), player["position"][2].get<float>()};
        EXPECT_TRUE(OnWater(level, at)) << "the boat ended off the water, at " << GroundPoint(at);
    }
}
