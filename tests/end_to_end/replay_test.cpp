// `tidepaws sim --record` and `tidepaws sim --input RECORDING`: a run recorded on a real save is
// played again from the file alone, to the same report, touching no data directory; what the
// command line may not change about a recording is refused.
#include <gtest/gtest.h>

#include "sim_runner.h"

namespace {
// What a replay may report otherwise (docs/report.md): what steered, the frame time and length
// asked for, and the wall clock.
nlohmann::ordered_json WithoutShellFields(nlohmann::ordered_json report) {
    for (const char* key : {"input", "autopilot", "dt", "seconds", "perf"}) report.erase(key);
    return report;
}
}  // namespace

TEST_F(SimTest, ARecordedRunReplaysFromTheFileAloneToTheSameReport) {
    // A first run leaves progress in the save; the second, recorded, starts from it.
    ASSERT_EQ(Sim({"--seconds", "60", "--autopilot", "--seed", "2"}).status, 0);
    SimRun played = Sim({"--seconds", "90", "--autopilot", "--seed", "2", "--dt", "0.02", "--record", Path("rec.json")});
    ASSERT_EQ(played.status, 0) << played.output;
    ASSERT_GT(played.report["sales"].size(), 1u) << "the run sold fish";

    const std::string recording = ReadFile(Path("rec.json"));
    SimRun replayed = Sim({"--input", Path("rec.json"), "--record", Path("again.json")}, "");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(replayed.report["input"], "replay");
    EXPECT_EQ(replayed.report["dt"], 0.0) << "a recording's frames are of the lengths it recorded";
    EXPECT_EQ(WithoutShellFields(replayed.report).dump(2), WithoutShellFields(played.report).dump(2));
    EXPECT_EQ(ReadFile(Path("again.json")), recording) << "a replay recorded again is the same recording";

    // --seconds ends a replay early, as it ends a window's run.
    SimRun part = Sim({"--input", Path("rec.json"), "--seconds", "30"}, "");
    ASSERT_EQ(part.status, 0) << part.output;
    EXPECT_NEAR(part.report["frames"].get<double>(), 1500, 2);
}

TEST_F(SimTest, AReplayKeepsItsSeedSaveAndLevel) {
    ASSERT_EQ(Sim({"--seconds", "2", "--seed", "5", "--record", Path("rec.json")}).status, 0);
    const auto data = Snapshot(Path("data"));

    SimRun withData = Sim({"--input", Path("rec.json")});
    EXPECT_EQ(withData.status, 2) << withData.output;
    EXPECT_NE(withData.output.find("is a recording: its replay starts from the save it recorded"), std::string::npos) << withData.output;
    SimRun otherSeed = Sim({"--input", Path("rec.json"), "--seed", "6"}, "");
    EXPECT_EQ(otherSeed.status, 2) << otherSeed.output;
    EXPECT_NE(otherSeed.output.find("was recorded with --seed 5; leave --seed out or give that one"), std::string::npos) << otherSeed.output;
    EXPECT_EQ(Sim({"--input", Path("rec.json"), "--seed", "5"}, "").status, 0);
    EXPECT_EQ(Snapshot(Path("data")), data) << "no replay touched the data directory";

    // Another level plays, with a warning that the game may not be the same.
    std::string level = ReadFile(std::filesystem::path(TIDEPAWS_SOURCE_DIR) / "assets/levels/harbour.json");
    level.insert(level.rfind('}'), " ");
    WriteFile(Path("other.json"), level);
    SimRun other = Sim({"--input", Path("rec.json"), "--level", Path("other.json")}, "");
    EXPECT_EQ(other.status, 0) << other.output;
    EXPECT_NE(other.output.find("warning: " + Path("rec.json") + " was recorded on the level levels/harbour.json"), std::string::npos)
        << other.output;

    SimRun noSeconds = Sim({"--input", Path("v1.json")}, "");
    EXPECT_EQ(noSeconds.status, 2) << "no such file";
    WriteFile(Path("v1.json"), "[]");
    noSeconds = Sim({"--input", Path("v1.json")}, "");
    EXPECT_EQ(noSeconds.status, 2) << noSeconds.output;
    EXPECT_NE(noSeconds.output.find("sim needs --seconds N: of the input scripts, only a recording says how long it runs"), std::string::npos)
        << noSeconds.output;
}

TEST_F(SimTest, TheRecordingIsNoneOfTheGamesOwnFilesAndIsWrittenWhole) {
    SimRun own = Sim({"--seconds", "1", "--record", Path("data/settings.db")});
    EXPECT_EQ(own.status, 2) << own.output;
    EXPECT_NE(own.output.find("--record " + Path("data/settings.db") + " is the save's database"), std::string::npos) << own.output;
    ProcessResult report = RunProcess({kGame, "sim", "--seconds", "1", "--data-dir", Path("data"), "--report", Path("same.json"), "--record",
                                       Path("same.json")},
                                      Path("out.txt"));
    EXPECT_EQ(report.status, 2) << report.output;
    EXPECT_NE(report.output.find("--record " + Path("same.json") + " is the report"), std::string::npos) << report.output;

    ProcessResult full = RunProcess({kGame, "sim", "--seconds", "1", "--data-dir", Path("data"), "--record", "/dev/full"}, Path("out.txt"));
    EXPECT_EQ(full.status, 1) << full.output;
    EXPECT_NE(full.output.find("cannot write the recording to /dev/full"), std::string::npos) << full.output;
}
