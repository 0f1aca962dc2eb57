// scripts/pacing.sh: the autopilot on several seeds at once, summed up in a table per purchase.
#include <gtest/gtest.h>

#include "sim_runner.h"

TEST_F(SimTest, ThePacingSweepTablesEachPurchaseOverTheSeeds) {
    REQUIRE_TOOL("python3");
    const std::string script = std::string(TIDEPAWS_SOURCE_DIR) + "/scripts/pacing.sh";
    ProcessResult r = RunProcess({script, "--seeds", "3", "--seconds", "150", "--plot", Path("sweep.png")}, Path("out.txt"), {},
                                 {std::string("TIDEPAWS=") + kGame, "TMPDIR=" + dir});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Pacing of levels/harbour.json: the autopilot from a new save, 3 seeds, 2:30 of game time each"),
              std::string::npos)
        << r.output;
    // The cat at once, before any trip, on every seed; its upgrade after a trip or more.
    EXPECT_NE(r.output.find("cat                25     0:04    0:04   0:04        0       0      0   3/3"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("cat L2            100"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("longest wait between purchases:"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(Path("sweep.png"))) << r.output;

    ProcessResult bad = RunProcess({script, "--seeds", "zero"}, Path("out.txt"), {}, {std::string("TIDEPAWS=") + kGame});
    EXPECT_EQ(bad.status, 2) << bad.output;
}
