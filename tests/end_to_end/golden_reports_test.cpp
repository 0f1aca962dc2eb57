// Reports of a fixed set of runs, kept as files: a change that is meant to leave the game's
// behaviour alone must leave every one of them byte-identical (apart from `perf`).
//
// When a change is meant to alter what the game does, rewrite them and review the diff:
//   TIDEPAWS_UPDATE_GOLDEN=1 ctest --preset default -R GoldenReports
#include <gtest/gtest.h>

#include <cstdlib>

#include "sim_runner.h"

namespace {
const std::string kGolden = std::string(TIDEPAWS_SOURCE_DIR) + "/tests/end_to_end/golden/";

struct GoldenRun {
    std::string name;  // the report's file name below golden/, without ".report.json"
    std::vector<std::string> args;
};
void PrintTo(const GoldenRun& run, std::ostream* out) { *out << run.name; }

std::vector<GoldenRun> Runs() {
    std::vector<GoldenRun> runs;
    for (int seed = 0; seed < 5; ++seed)
        runs.push_back({"autopilot-600s-seed" + std::to_string(seed),
                        {"--autopilot", "--seconds", "600", "--seed", std::to_string(seed)}});
    runs.push_back({"walk-and-turn", {"--seconds", "6", "--seed", "7", "--input", kGolden + "walk-and-turn.input.json"}});
    runs.push_back({"board-and-sail", {"--seconds", "30", "--seed", "3", "--input", kGolden + "board-and-sail.input.json"}});
    return runs;
}

// One test per run, so that each report is told apart and a change in one hides none of the others.
struct GoldenReports : SimTest, ::testing::WithParamInterface<GoldenRun> {};

std::string TestName(const ::testing::TestParamInfo<GoldenRun>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}
}  // namespace

TEST_P(GoldenReports, AreUnchanged) {
    const GoldenRun& run = GetParam();
    SimRun r = Sim(run.args, "data-" + run.name);
    ASSERT_EQ(r.status, 0) << run.name << ": " << r.output;
    ASSERT_TRUE(r.report.is_object()) << run.name << ": " << r.output;
    const std::string got = WithoutPerf(r.report).dump(2) + "\n";
    const std::string file = kGolden + run.name + ".report.json";
    if (std::getenv("TIDEPAWS_UPDATE_GOLDEN") != nullptr) {
        WriteFile(file, got);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(file)) << file << " is missing: run with TIDEPAWS_UPDATE_GOLDEN=1";
    EXPECT_EQ(ReadFile(file), got) << run.name << " changed";
}
INSTANTIATE_TEST_SUITE_P(Runs, GoldenReports, ::testing::ValuesIn(Runs()), TestName);
