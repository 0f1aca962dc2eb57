// The autopilot plays the harbour from a new save through the real game: it follows the tutorial,
// sells fish, opens the zoo's zones, buys and upgrades the animals, they catch fish, and what it
// earned and bought was saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "sim_runner.h"

namespace {
using nlohmann::json;

json ShippedLevel() { return json::parse(ReadFile(std::filesystem::path(TIDEPAWS_SOURCE_DIR) / "assets/levels/harbour.json")); }

// What each purchase costs on the shipped level, by the name of its design event: "buy_cat",
// "upgrade_cat_lvl2", "unlock_zone_2" (the zone of level 1).
std::map<std::string, int> PurchasePrices() {
    const json level = ShippedLevel();
    std::map<std::string, int> prices;
    for (const json& pad : level["animalPads"]) {
        const std::string kind = pad["animal"];
        const json& list = pad["prices"];
        for (size_t i = 0; i < list.size(); ++i)
            prices[i == 0 ? "buy_" + kind : "upgrade_" + kind + "_lvl" + std::to_string(i + 1)] = list[i].get<int>();
    }
    for (const json& zone : level["zones"])
        if (zone.contains("pad")) prices["unlock_zone_" + std::to_string(zone["level"].get<int>() + 1)] = zone["pad"]["price"].get<int>();
    return prices;
}

// Money at the end: the 25 a new save starts with, plus the sales, less the purchases.
void ExpectTheBooksBalance(const json& r) {
    const std::map<std::string, int> prices = PurchasePrices();
    int earned = 0, spent = 0;
    for (const auto& sale : r["sales"]) {
        EXPECT_GT(sale["fish"].get<int>(), 0) << sale.dump();
        EXPECT_GT(sale["money"].get<int>(), 0) << sale.dump();
        earned += sale["money"].get<int>();
    }
    for (const auto& e : r["designEvents"])
        if (auto it = prices.find(e["name"]); it != prices.end()) spent += it->second;
    EXPECT_EQ(r["money"].get<int>(), 25 + earned - spent) << r.dump(2);
}
}  // namespace

TEST_F(SimTest, AutopilotSellsFishAndTheMoneyIsSaved) {
    SimRun first = Sim({"--seconds", "180", "--autopilot"});
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_TRUE(first.report.is_object()) << first.output;
    const auto& r = first.report;
    ASSERT_TRUE(r["money"].is_number()) << r.dump(2);
    ASSERT_FALSE(r["sales"].empty()) << r.dump(2);
    ExpectTheBooksBalance(r);
    EXPECT_GE(r["autopilot"]["trips"].get<int>(), 1) << r.dump(2);

    // The same data directory, no time at all: the saved progress.
    SimRun second = Sim({"--seconds", "0"});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.report["frames"], 0);
    EXPECT_EQ(second.report["money"], r["money"]) << second.report.dump(2);
    EXPECT_EQ(second.report["zoo"], r["zoo"]) << second.report.dump(2);
}

// Fifteen minutes from a new save: the tutorial finished (and saved as such), both zones opened,
// so all three animals bought and some upgraded, their catches on the boat and sold, one pulse for
// each purchase and each meal.
TEST_F(SimTest, AutopilotFinishesTheTutorialOpensTheZonesAndBuildsTheZoo) {
    SimRun run = Sim({"--seconds", "900", "--autopilot"});
    ASSERT_EQ(run.status, 0) << run.output;
    const json& r = run.report;
    ASSERT_TRUE(r["zoo"].is_array()) << r.dump(2);
    int upgrades = 0;
    for (const auto& animal : r["zoo"]) {
        EXPECT_GE(animal["level"].get<int>(), 1) << animal.dump();
        upgrades += animal["level"].get<int>() - 1;
    }
    EXPECT_GE(upgrades, 1) << r["zoo"].dump();
    int buys = 0, purchases = 0;
    std::vector<std::string> tutorial, zones;
    for (const auto& e : r["designEvents"]) {
        const std::string name = e["name"];
        buys += name.rfind("buy_", 0) == 0;
        purchases += name.rfind("buy_", 0) == 0 || name.rfind("upgrade_", 0) == 0;
        if (name.rfind("tutorial_", 0) == 0) tutorial.push_back(name);
        if (name.rfind("unlock_zone_", 0) == 0) zones.push_back(name);
    }
    EXPECT_EQ(buys, 3) << r["designEvents"].dump();
    ExpectTheBooksBalance(r);

    const std::vector<std::string> steps = {"tutorial_started",
                                            "tutorial_step1_buy_animal",
                                            "tutorial_step2_transfer_to_boat",
                                            "tutorial_step3_fishing",
                                            "tutorial_step4_transition_to_land",
                                            "tutorial_step5_upgrade_animal",
                                            "tutorial_completed"};
    EXPECT_EQ(tutorial, steps);
    EXPECT_EQ(r["tutorialSteps"], json::array({1, 2, 3, 4, 5}));
    std::vector<std::string> keys;
    const json level = ShippedLevel();
    for (const json& node : level["tutorial"]["nodes"]) keys.push_back(node["key"]);
    EXPECT_EQ(r["tutorialNodes"], json(keys));
    EXPECT_EQ(r["questTarget"], nullptr) << "the pointer rests once the tutorial is over";
    EXPECT_EQ(zones, (std::vector<std::string>{"unlock_zone_2", "unlock_zone_3"}));
    EXPECT_EQ(r["zoneLevel"], 2);
    EXPECT_EQ(r["zonesOpen"], json::array({"CatYard", "DogYard", "BeaverYard"}));
    EXPECT_EQ(r["gameState"], "Game");

    // What was saved: the finished nodes in the tutorial's own record, the zones in the progress.
    EXPECT_EQ(StoredString("TutorialDataController"), json({{"CompletedNodes", keys}}).dump());
    SimRun saved = Sim({"--seconds", "0"});
    ASSERT_EQ(saved.status, 0) << saved.output;
    EXPECT_EQ(saved.report["zoneLevel"], 2);
    EXPECT_EQ(saved.report["tutorialNodes"], json(keys));

    const int byAnimals = r["fishCaught"]["animals"].get<int>();
    EXPECT_GT(byAnimals, 0) << r["fishCaught"].dump();
    // A new player's vibration is on: each purchase and each finished meal is a pulse played.
    EXPECT_GE(r["haptics"]["played"].get<int>(), purchases + byAnimals) << r["haptics"].dump();
    EXPECT_EQ(r["haptics"]["played"], r["haptics"]["requested"]);

    ASSERT_EQ(r["animals"].size(), 3u) << r["animals"].dump();
    const char* kinds[] = {"cat", "dog", "beaver"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r["animals"][i]["type"], kinds[i]);
        EXPECT_EQ(r["animals"][i]["level"], r["zoo"][i]["level"]);
        EXPECT_TRUE(r["animals"][i]["state"].is_string());
        EXPECT_EQ(r["animals"][i]["position"].size(), 3u);
    }
}

// A sea twenty times as full as the harbour's and a zoo it cannot afford: the boat overfills on
// every pass through a school (fish in flight are not counted), brings more than the shop holds,
// and the autopilot must still sell trip after trip.
TEST_F(SimTest, AutopilotKeepsSellingWhenEveryTripOverfillsTheBoat) {
    json level = json::parse(ReadFile(std::filesystem::path(TIDEPAWS_SOURCE_DIR) / "assets/levels/harbour.json"));
    int fish = 0;
    for (json& area : level["fishAreas"]) {
        area["amountFish"] = area["amountFish"].get<int>() * 20;
        fish += area["amountFish"].get<int>();
    }
    for (json& pad : level["animalPads"])
        for (json& price : pad["prices"]) price = 1000000;
    WriteFile(Path("crowded.json"), level.dump());

    SimRun run = Sim({"--level", Path("crowded.json"), "--seconds", "600", "--autopilot", "--seed", "3"});
    ASSERT_EQ(run.status, 0) << run.output;
    const json& r = run.report;
    EXPECT_GE(r["sales"].size(), 10u) << r["autopilot"].dump();
    int sold = 0, largest = 0;
    for (const auto& sale : r["sales"]) {
        sold += sale["fish"].get<int>();
        largest = std::max(largest, sale["fish"].get<int>());
    }
    const int holds = level["boat"]["stack"]["maxElement"].get<int>() + 1;
    EXPECT_GT(largest, 2 * holds) << "the boat never overfilled: " << r["sales"].dump();
    EXPECT_GT(sold, fish / 2) << r["sales"].dump();
    ExpectTheBooksBalance(r);
}
