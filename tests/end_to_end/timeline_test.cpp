// The report's timeline: the economy sampled every N game seconds, and every purchase and sale as
// a point of its own, agreeing with what the rest of the report says happened.
#include <gtest/gtest.h>

#include <cmath>

#include "sim_runner.h"

TEST_F(SimTest, TheTimelineSamplesTheEconomyAndMarksEveryPurchaseAndSale) {
    SimRun r = Sim({"--autopilot", "--seconds", "300", "--seed", "1", "--timeline-every", "20"});
    ASSERT_EQ(r.status, 0) << r.output;
    const auto& timeline = r.report["timeline"];
    ASSERT_TRUE(timeline.is_object()) << r.report.dump();
    EXPECT_EQ(timeline["every"], 20.0);

    // A sample at the first frame, one at each 20 s of game time, and one at the end.
    const auto& samples = timeline["samples"];
    ASSERT_EQ(samples.size(), 1u + 15u) << samples.dump();
    EXPECT_EQ(samples.front()["money"], 25);
    for (size_t i = 1; i + 1 < samples.size(); ++i)
        EXPECT_NEAR(samples[i]["time"].get<double>(), 20.0 * static_cast<double>(i), 0.02) << i;
    const auto& end = samples.back();
    EXPECT_EQ(end["time"], r.report["simulatedTime"]);
    EXPECT_EQ(end["money"], r.report["money"]);
    EXPECT_EQ(end["fishLevel"], r.report["fishLevel"]);
    EXPECT_EQ(end["zoneLevel"], r.report["zoneLevel"]);
    EXPECT_EQ(end["fishCarried"], r.report["fishCarried"]["boat"]);
    for (const auto& animal : r.report["zoo"]) EXPECT_EQ(end["animals"][animal["type"].get<std::string>()], animal["level"]);
    for (size_t i = 1; i < samples.size(); ++i) EXPECT_GE(samples[i]["trips"], samples[i - 1]["trips"]);
    EXPECT_GT(end["trips"].get<int>(), 3);

    // Every sale as the report lists it; every purchase with the design event it sent and the
    // level's price for it.
    std::vector<nlohmann::ordered_json> sales, purchases;
    for (const auto& e : timeline["events"]) (e.contains("sale") ? sales : purchases).push_back(e);
    ASSERT_EQ(sales.size(), r.report["sales"].size());
    for (size_t i = 0; i < sales.size(); ++i) {
        EXPECT_EQ(sales[i]["time"], r.report["sales"][i]["time"]);
        EXPECT_EQ(sales[i]["fish"], r.report["sales"][i]["fish"]);
        EXPECT_EQ(sales[i]["amount"], r.report["sales"][i]["money"]);
    }
    ASSERT_GE(purchases.size(), 3u) << timeline["events"].dump();
    auto eventAt = [&](const std::string& name) -> double {
        for (const auto& e : r.report["designEvents"])
            if (e["name"] == name) return e["time"].get<double>();
        return -1;
    };
    const std::map<std::string, std::vector<int>> prices = {{"cat", {25, 100, 220}}, {"dog", {80, 160, 300}}, {"zone", {250, 700}}};
    for (const auto& p : purchases) {
        const std::string what = p["purchase"];
        const int level = p["level"];
        const std::string event = what == "zone" ? "unlock_zone_" + std::to_string(level + 1)
                                  : level == 1   ? "buy_" + what
                                                 : "upgrade_" + what + "_lvl" + std::to_string(level);
        EXPECT_EQ(p["time"].get<double>(), eventAt(event)) << p.dump();
        ASSERT_TRUE(prices.count(what)) << p.dump();
        EXPECT_EQ(p["price"], prices.at(what)[static_cast<size_t>(level - 1)]) << p.dump();
        EXPECT_GE(p["money"].get<int>(), 0);
        if (what == "zone") {
            EXPECT_EQ(p["zone"], level == 1 ? "DogYard" : "BeaverYard");
        }
    }
    EXPECT_EQ(purchases.front()["purchase"], "cat");
    EXPECT_EQ(purchases.front()["price"], 25);
}
