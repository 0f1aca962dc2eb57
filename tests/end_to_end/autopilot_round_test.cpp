// The autopilot plays the harbour from a new save through the real game: it sells fish, buys and
// upgrades the zoo's animals, they catch fish, and what it earned and bought was saved.
#include <gtest/gtest.h>

#include <map>

#include "sim_runner.h"

namespace {
using nlohmann::json;

// What each purchase costs on the shipped level: "buy_cat" and "upgrade_cat_lvl2" by name.
std::map<std::string, int> PurchasePrices() {
    const json level = json::parse(ReadFile(std::filesystem::path(TIDEPAWS_SOURCE_DIR) / "assets/levels/harbour.json"));
    std::map<std::string, int> prices;
    for (const json& pad : level["animalPads"]) {
        const std::string kind = pad["animal"];
        const json& list = pad["prices"];
        for (size_t i = 0; i < list.size(); ++i)
            prices[i == 0 ? "buy_" + kind : "upgrade_" + kind + "_lvl" + std::to_string(i + 1)] = list[i].get<int>();
    }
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

// Ten minutes from a new save: all three animals bought and at least one upgraded, their catches
// on the boat and sold, one pulse for each purchase and each meal.
TEST_F(SimTest, AutopilotBuildsTheZooInTenMinutesAndTheAnimalsFish) {
    SimRun run = Sim({"--seconds", "600", "--autopilot"});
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
    for (const auto& e : r["designEvents"]) {
        const std::string name = e["name"];
        buys += name.rfind("buy_", 0) == 0;
        purchases += name.rfind("buy_", 0) == 0 || name.rfind("upgrade_", 0) == 0;
    }
    EXPECT_EQ(buys, 3) << r["designEvents"].dump();
    ExpectTheBooksBalance(r);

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
