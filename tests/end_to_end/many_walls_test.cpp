// A level file crowded with walls, as a hostile or careless editor might make one: the harbour with
// ten thousand more long walls across its open sea, and landing pads out there too. The game reads
// and checks it, plays it and reports as for any level (the load used to take minutes).
#include <gtest/gtest.h>

#include <random>

#include "sim_runner.h"

namespace {
using nlohmann::json;

std::string Crowded(int walls, int landingPads) {
    json level = json::parse(ReadFile(std::filesystem::path(TIDEPAWS_SOURCE_DIR) / "assets/levels/harbour.json"));
    std::mt19937 random(11);
    auto in = [&](double lo, double hi) { return std::round(std::uniform_real_distribution<double>(lo, hi)(random) * 100) / 100; };
    for (int i = 0; i < walls; ++i)
        level["blockingEdges"].push_back(
            {{"name", "w" + std::to_string(i)}, {"center", {in(-60, 60), 0.5, in(75, 100)}}, {"size", {60, 2, 0.2}}, {"rotationY", in(0, 180)}});
    json pad;
    for (const json& p : level["shorePads"])
        if (p["changeType"] == "ToWalk") pad = p;
    for (int i = 0; i < landingPads; ++i) {
        pad["name"] = "Landing" + std::to_string(i);
        pad["position"] = {in(-4.3, -3.7), 0.1, in(15.5, 16.5)};  // open water, clear of the pier
        level["shorePads"].push_back(pad);
    }
    return level.dump();
}
}  // namespace

TEST_F(SimTest, ALevelOfTenThousandWallsLoadsAndPlays) {
    const std::string text = Crowded(10000, 200);
    WriteFile(Path("crowded.json"), text);
    SimRun r = Sim({"--level", Path("crowded.json"), "--seconds", "0.5"});
    ASSERT_EQ(r.status, 0) << r.output.substr(0, 2000);
    EXPECT_EQ(r.report["frames"], 30);
    EXPECT_GT(text.size(), 700000u);
}
