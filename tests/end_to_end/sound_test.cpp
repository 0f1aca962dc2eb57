// What the player hears, as the headless runner counts it: the coins at every sale, and nothing
// at all once the sound switch is off, which changes nothing else of the game.
#include <gtest/gtest.h>

#include "platform/storage/sqlite_stored_settings.h"
#include "sim_runner.h"

namespace {
int Sum(const nlohmann::ordered_json& counts) {
    int total = 0;
    for (const auto& [sound, plays] : counts.items()) total += plays.get<int>();
    return total;
}
}  // namespace

TEST_F(SimTest, ASalePlaysTheCoinsAndAMutedGamePlaysNothing) {
    const std::vector<std::string> args = {"--seconds", "48", "--autopilot"};
    SimRun heard = Sim(args, "heard");
    ASSERT_EQ(heard.status, 0) << heard.output;
    const auto& sales = heard.report["sales"];
    ASSERT_GE(sales.size(), 1u) << "the autopilot sold nothing in 48 s";
    int paid = 0;
    for (const auto& s : sales) paid += s["money"].get<int>() != 0;
    const auto& sounds = heard.report["sounds"];
    EXPECT_EQ(sounds["coins"], paid);
    EXPECT_GT(sounds["catch"].get<int>(), 0);
    EXPECT_GT(sounds["stack_land"].get<int>(), 0);
    EXPECT_EQ(heard.report["settings"]["sound"], true);

    {
        SqliteStoredSettings store(Path("muted") + "/" + SqliteStoredSettings::kFileName);
        store.SetInt("game.sound.state", 0);
        store.Save();
    }
    SimRun muted = Sim(args, "muted");
    ASSERT_EQ(muted.status, 0) << muted.output;
    EXPECT_EQ(Sum(muted.report["sounds"]), 0) << muted.report["sounds"].dump();
    EXPECT_EQ(muted.report["settings"]["sound"], false);
    // Silence is all that differs: the same catches and sales.
    EXPECT_EQ(muted.report["sales"], sales);
    EXPECT_EQ(muted.report["fishCarried"], heard.report["fishCarried"]);
}
