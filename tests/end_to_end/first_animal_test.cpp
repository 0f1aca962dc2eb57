// A new player walks from the start straight onto the cat's pad and stands there: the starting
// money buys the cat, the purchase is reported and saved, and the next start finds it bought.
#include <gtest/gtest.h>

#include "sim_runner.h"

TEST_F(SimTest, ANewPlayerBuysTheFirstAnimalAndTheSaveKeepsIt) {
    // East along the quay onto the cat's pad (from x 1.5 to 17.2 at 5 units a second), then still.
    WriteFile(Path("to-the-cat.json"), R"([{"t": 0, "x": 1, "y": 0}, {"t": 3.14, "x": 0, "y": 0}])");
    SimRun run = Sim({"--seconds", "6", "--input", Path("to-the-cat.json")});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto& r = run.report;
    EXPECT_EQ(r["money"], 0) << r.dump(2);
    EXPECT_EQ(r["fishLevel"], 1) << "a purchase raises the fish level to the animal's";
    ASSERT_TRUE(r["zoo"].is_array()) << r.dump(2);
    EXPECT_EQ(r["zoo"][0], nlohmann::ordered_json({{"type", "cat"}, {"level", 1}}));
    EXPECT_EQ(r["zoo"][1]["level"], 0);
    EXPECT_EQ(r["animals"][0]["level"], 1);
    int buys = 0;
    for (const auto& e : r["designEvents"]) buys += e["name"] == "buy_cat";
    EXPECT_EQ(buys, 1) << r["designEvents"].dump();
    EXPECT_EQ(r["haptics"]["requested"], 1);

    SimRun next = Sim({"--seconds", "0"});
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(next.report["zoo"], r["zoo"]) << next.report.dump(2);
    EXPECT_EQ(next.report["money"], 0);
}
