// The autopilot plays the harbour from a new save through the real game: it sells fish, the sales
// are in the report, and what it earned was saved.
#include <gtest/gtest.h>

#include "sim_runner.h"

TEST_F(SimTest, AutopilotSellsFishAndTheMoneyIsSaved) {
    SimRun first = Sim({"--seconds", "180", "--autopilot"});
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_TRUE(first.report.is_object()) << first.output;
    const auto& r = first.report;
    ASSERT_TRUE(r["money"].is_number()) << r.dump(2);
    EXPECT_GT(r["money"].get<int>(), 25) << r.dump(2);
    ASSERT_FALSE(r["sales"].empty()) << r.dump(2);
    int earned = 0;
    for (const auto& sale : r["sales"]) {
        EXPECT_GT(sale["fish"].get<int>(), 0) << sale.dump();
        EXPECT_GT(sale["money"].get<int>(), 0) << sale.dump();
        earned += sale["money"].get<int>();
    }
    EXPECT_EQ(r["money"].get<int>(), 25 + earned) << "a new save starts with 25 and only sales add";
    EXPECT_GE(r["autopilot"]["trips"].get<int>(), 1) << r.dump(2);

    // The same data directory, no time at all: the saved progress.
    SimRun second = Sim({"--seconds", "0"});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.report["frames"], 0);
    EXPECT_EQ(second.report["money"], r["money"]) << second.report.dump(2);
}
