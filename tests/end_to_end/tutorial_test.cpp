// The tutorial through the game binary and a real save: where it starts for a new player, where
// it picks up after a restart, and what happens to progress that cannot be read.
#include <gtest/gtest.h>

#include "sim_runner.h"

namespace {
using nlohmann::json;

std::vector<std::string> TutorialEvents(const json& report) {
    std::vector<std::string> names;
    for (const auto& e : report["designEvents"])
        if (e["name"].get<std::string>().rfind("tutorial_", 0) == 0) names.push_back(e["name"]);
    return names;
}
}  // namespace

// A new player is sent to the cat's pad; once the first node (buying an animal) is saved, the next
// game starts at the next node, the walk to the boat, and reports nothing twice.
TEST_F(SimTest, TheTutorialStartsForANewPlayerAndGoesOnWhereItStopped) {
    SimRun fresh = Sim({"--seconds", "1"});
    ASSERT_EQ(fresh.status, 0) << fresh.output;
    EXPECT_EQ(fresh.report["questTarget"], "catPad");
    EXPECT_EQ(fresh.report["tutorialNodes"], json::array());
    EXPECT_EQ(StoredString("TutorialDataController"), "") << "nothing is written before a node finishes";

    SimRun bought = Sim({"--seconds", "6", "--autopilot"});
    ASSERT_EQ(bought.status, 0) << bought.output;
    EXPECT_EQ(bought.report["tutorialNodes"], json::array({"FirstAnimal"}));
    EXPECT_EQ(StoredString("TutorialDataController"), R"({"CompletedNodes":["FirstAnimal"]})");

    SimRun again = Sim({"--seconds", "1"});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.report["questTarget"], "BoardingPad");
    EXPECT_EQ(TutorialEvents(again.report), std::vector<std::string>{});
    EXPECT_EQ(again.report["tutorialSteps"], json::array({1}));
}

// Tutorial progress that is not the game's JSON stops nothing: the run says so, keeps the text
// aside, and plays exactly as a new player's would; the first finished node writes a good record.
TEST_F(SimTest, DamagedTutorialProgressIsKeptAsideAndTheTutorialStartsOver) {
    const std::string damaged = R"({"CompletedNodes": ["FirstAnimal", 7)";
    {
        std::filesystem::create_directories(Path("data"));
        SqliteStoredSettings store(Path("data") + "/" + SqliteStoredSettings::kFileName);
        store.SetString("TutorialDataController", damaged);
        store.Save();
    }
    SimRun run = Sim({"--seconds", "30", "--autopilot"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("The saved tutorial progress under \"TutorialDataController\" is damaged and cannot be read"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("kept under \"TutorialDataController.damaged\""), std::string::npos) << run.output;
    EXPECT_EQ(StoredString("TutorialDataController.damaged"), damaged);

    SimRun fresh = Sim({"--seconds", "30", "--autopilot"}, "fresh");
    ASSERT_EQ(fresh.status, 0) << fresh.output;
    EXPECT_EQ(WithoutPerf(run.report).dump(2), WithoutPerf(fresh.report).dump(2)) << "played as a new player";
    EXPECT_EQ(StoredString("TutorialDataController"), StoredString("TutorialDataController", "fresh"));
    EXPECT_EQ(TutorialEvents(run.report).front(), "tutorial_started");
}
