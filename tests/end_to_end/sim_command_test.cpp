// `tidepaws sim` as a script or a player calls it: what it refuses, and that a run is a pure
// function of its level, seed and input.
#include <gtest/gtest.h>

#include "sim_runner.h"

namespace {
// The last set-point centres the stick at 4.5 seconds, so the six-second run below also covers a
// stretch without input.
constexpr const char* kScript = R"([
  {"t": 0, "x": 0, "y": 1},
  {"t": 1.5, "x": 1, "y": 0.2},
  {"t": 3, "x": -0.7, "y": -0.7},
  {"t": 4.5, "x": 0, "y": 0}
])";
}  // namespace

TEST_F(SimTest, CommandLineMistakesPrintUsageAndExitTwo) {
    // The script is a valid one, so the last case can fail only for combining --input with
    // --autopilot.
    WriteFile(Path("in.json"), kScript);
    const std::vector<std::vector<std::string>> cases = {
        {"--seconds", "1", "--fly"},
        {"--seconds", "1", "--autopilot=yes"},
        {},                                          // no --seconds
        {"--seconds", "-1"},
        {"--seconds", "1", "--dt", "0"},
        {"--seconds", "1", "--dt", "2"},
        {"--seconds", "10", "--dt", "1e-30"},         // would run no frame at all
        {"--seconds", "86400", "--dt", "0.000001"},   // 8.6e10 frames
        {"--seconds", "1", "--seed", "1.5"},
        {"--seconds", "1", "--seed", "99999999999"},
        {"--seconds", "1", "--level"},
        {"--seconds", "1", "--timeline-every", "0"},
        {"--seconds", "1", "--autopilot", "--input", Path("in.json")},
    };
    for (const auto& args : cases) {
        SimRun r = Sim(args);
        // back() on an empty list is undefined, and one of the cases is empty.
        const std::string label = args.empty() ? "(nothing)" : args.back();
        EXPECT_EQ(r.status, 2) << label << ": " << r.output;
        EXPECT_NE(r.output.find("usage: tidepaws"), std::string::npos) << label << ": " << r.output;
        // No data directory may appear: the command line has to be judged before any storage is
        // opened.
        EXPECT_FALSE(std::filesystem::exists(Path("data"))) << label;
        EXPECT_TRUE(r.report.is_null()) << label;
    }
}

TEST_F(SimTest, BadInputScriptsNameThePathAndRuleAndTouchNothing) {
    struct Case {
        // A std::string rather than a C string, because one case contains NUL bytes and would
        // otherwise be cut off at the first.
        std::string text;
        const char* where;
    };
    // The expected text is the file, a path into the JSON, then the rule. "/1/t" is the field t of
    // the second set-point, counting from 0, and "/" is the document as a whole. In the number
    // case, 1e400 is beyond the largest double, about 1.8e308. The last case gives its length, 4,
    // explicitly so that both NUL bytes count.
    const Case cases[] = {
        {R"({"t": 0})", "in.json: /version: is missing: an input script is an array of set-points, or a recording"},
        {R"([{"t": 0, "x": 1}])", "in.json: /0/y: is missing"},
        {R"([{"t": 0, "x": "left", "y": 0}])", "in.json: /0/x: must be a number"},
        {R"([{"t": -1, "x": 0, "y": 0}])", "in.json: /0/t: must be a time >= 0"},
        {R"([{"t": 2, "x": 0, "y": 0}, {"t": 1, "x": 0, "y": 0}])", "in.json: /1/t: must not be earlier"},
        {R"([{"t": 0, "x": 0, "y": 0, "z": 1}])", "in.json: /0/z: is not a known field (known here: t, x, y)"},
        {R"([{"t": 0, "x": 0, "y": 0},])", "in.json: /: is not valid JSON"},
        {R"([{"t": 0, "x": 1e400, "y": 0}])", "in.json: /: is not valid JSON (number overflow"},
        {std::string("[]\0\0", 4), "in.json: /: is not valid JSON (a NUL byte"},
    };
    for (const Case& c : cases) {
        WriteFile(Path("in.json"), c.text);
        SimRun r = Sim({"--seconds", "1", "--input", Path("in.json")});
        EXPECT_EQ(r.status, 2) << c.text << ": " << r.output;
        EXPECT_NE(r.output.find(c.where), std::string::npos) << c.text << ": " << r.output;
        EXPECT_FALSE(std::filesystem::exists(Path("data"))) << c.text;
    }
    // One file does not exist; the other never ends, so a reader that waited for the end of
    // /dev/zero would hang instead of reporting.
    for (const std::string& file : {Path("nowhere.json"), std::string("/dev/zero")}) {
        SimRun unread = Sim({"--seconds", "1", "--input", file});
        EXPECT_EQ(unread.status, 2) << unread.output;
        EXPECT_NE(unread.output.find(file + ": /: cannot be read"), std::string::npos) << unread.output;
        EXPECT_FALSE(std::filesystem::exists(Path("data")));
    }
}

// A report that cannot be written, printed or as a file, fails the run, though the run itself went well.
TEST_F(SimTest, AReportThatCannotBeWrittenFailsTheRun) {
    // A plain run of the same length must pass first, so that the failures below can be put down
    // to the report.
    SimRun file = Sim({"--seconds", "0.5"});
    ASSERT_EQ(file.status, 0) << file.output;
    // /dev/full opens normally and then fails every write with "no space left", so the error shows
    // up only when the report is written or flushed.
    ProcessResult toFile = RunProcess({kGame, "sim", "--seconds", "0.5", "--data-dir", Path("data"), "--report", "/dev/full"}, Path("out.txt"));
    EXPECT_EQ(toFile.status, 1) << toFile.output;
    EXPECT_NE(toFile.output.find("cannot write the report to /dev/full"), std::string::npos) << toFile.output;
    // The game becomes $0 and the directory $1, so neither path needs quoting inside the script.
    // Only stdout is redirected to /dev/full; the complaint still reaches the captured output.
    ProcessResult printed = RunProcess({"sh", "-c", "\"$0\" sim --seconds 0.5 --data-dir \"$1\" > /dev/full", kGame, Path("data")},
                                       Path("out.txt"));
    EXPECT_EQ(printed.status, 1) << printed.output;
    EXPECT_NE(printed.output.find("cannot write the report to the standard output"), std::string::npos) << printed.output;
}

TEST_F(SimTest, SameLevelSeedAndInputGiveTheSameReport) {
    WriteFile(Path("in.json"), kScript);
    const std::vector<std::string> args = {"--seconds", "6", "--seed", "7", "--input", Path("in.json")};
    // Two data directories, because a second run in the first one would start from the save that
    // run left.
    SimRun a = Sim(args, "data-a");
    SimRun b = Sim(args, "data-b");
    ASSERT_EQ(a.status, 0) << a.output;
    ASSERT_EQ(b.status, 0) << b.output;
    ASSERT_TRUE(a.report.is_object()) << a.output;
    // Six seconds at 60 frames a second, the step used when --dt is not given.
    EXPECT_EQ(a.report["frames"], 360);
    EXPECT_EQ(a.report["input"], "script");
    EXPECT_TRUE(a.report["perf"]["frameMeanMicros"].is_number());
    // The perf part holds measured times, which differ from run to run, so it is left out of the
    // comparison.
    EXPECT_EQ(WithoutPerf(a.report).dump(2), WithoutPerf(b.report).dump(2));
    // What is printed is what is written.
    EXPECT_NE(a.output.find(a.report.dump(2)), std::string::npos);
}

TEST_F(SimTest, PlayWithoutADisplayLetsTheAutopilotPlayInstead) {
    // No --data-dir is given, so XDG_DATA_HOME decides where the save goes; pointing it into the
    // scratch directory keeps the test away from the user's own save.
    ProcessResult r = RunProcess({kGame, "play", "--headless-fallback", "1"}, Path("out.txt"), {"DISPLAY", "WAYLAND_DISPLAY"},
                                 {"XDG_DATA_HOME=" + Path("xdg")});
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string first = r.output.substr(0, r.output.find('\n'));
    EXPECT_NE(first.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(first.find("autopilot"), std::string::npos) << r.output;
    // The notice is the first line and the report is everything after its newline, hence the + 1.
    // With the last argument false, bad JSON gives a discarded value instead of an exception, and
    // the assertion below can then print the output.
    const auto report = nlohmann::ordered_json::parse(r.output.substr(first.size() + 1), nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.output;
    EXPECT_EQ(report["input"], "autopilot");
    EXPECT_EQ(report["frames"], 60);
    EXPECT_TRUE(std::filesystem::exists(Path("xdg/tidepaws/settings.db")));
}
