// The window-free pieces of the front end: the sim command line, input scripts, frame timing
// figures and the autopilot's path finding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/cli/flags.h"
#include "app/session/frame_stats.h"
#include "app/session/input_script.h"
#include "app/autopilot/nav_grid.h"
#include "app/session/report.h"

TEST(SimCommandLine, ReadsEveryFlagAndRefusesMixedSteering) {
    SimOptions o;
    std::string error;
    ASSERT_TRUE(ParseSimOptions({"--level", "l.json", "--seconds=90", "--dt", "0.02", "--seed", "-12", "--data-dir", "d",
                                 "--input", "s.json", "--report=r.json"},
                                o, error))
        << error;
    EXPECT_EQ(o.levelPath, "l.json");
    EXPECT_FLOAT_EQ(o.seconds, 90);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.seed, -12);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.inputPath, "s.json");
    EXPECT_EQ(o.reportPath, "r.json");
    EXPECT_FALSE(o.autopilot);

    SimOptions d;
    ASSERT_TRUE(ParseSimOptions({"--seconds", "0", "--autopilot"}, d, error)) << error;
    EXPECT_TRUE(d.autopilot);
    EXPECT_FLOAT_EQ(d.dt, 0.0166667f);
    EXPECT_TRUE(d.levelPath.empty());

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--seconds", "1", "--input", "s.json", "--autopilot"}, {"--level", "l.json"}, {"--seconds", "1", "--dt", "-0.1"},
             {"--seconds", "1", "--data-dir="}, {"--seconds", "1", "sim"}, {"--seconds", "10", "--dt", "1e-30"},
             {"--seconds", "86400", "--dt", "0.001"}}) {
        SimOptions x;
        error.clear();
        EXPECT_FALSE(ParseSimOptions(bad, x, error)) << bad.back();
        EXPECT_FALSE(error.empty()) << bad.back();
    }
}

// The frame cap and the shortest frame: a day at 60 fps is a run, a day at 1000 fps is not, and
// the refusal says how many frames that would have been.
TEST(SimCommandLine, BoundsTheFrameTimeAndTheFrameCount) {
    SimOptions day;
    std::string error;
    ASSERT_TRUE(ParseSimOptions({"--seconds", "86400", "--autopilot"}, day, error)) << error;
    EXPECT_LT(SimFrames(day), kMaxSimFrames);
    SimOptions fine;
    EXPECT_TRUE(ParseSimOptions({"--seconds", "1", "--dt", "0.0001"}, fine, error)) << error;

    SimOptions tooMany;
    ASSERT_FALSE(ParseSimOptions({"--seconds", "86400", "--dt", "1e-3"}, tooMany, error));
    EXPECT_NE(error.find("is 86399996 frames, more than the 10000000 a run may step"), std::string::npos) << error;
    SimOptions tooShort;
    ASSERT_FALSE(ParseSimOptions({"--seconds", "1", "--dt", "1e-30"}, tooShort, error));
    EXPECT_NE(error.find("from 0.0001 to 1"), std::string::npos) << error;
}

TEST(InputScript, HoldsEachSetPointUntilTheNext) {
    InputScript s = InputScript::Parse(R"([{"t": 0.5, "x": 1, "y": 0}, {"t": 1, "x": 0, "y": -1}, {"t": 1, "x": 3, "y": 4}])", "s.json");
    ASSERT_EQ(s.points().size(), 3u);
    size_t cursor = 0;
    EXPECT_EQ(s.DirectionAt(0.0, cursor), Vector2(0, 0));     // before the first point: released
    EXPECT_EQ(s.DirectionAt(0.5, cursor), Vector2(1, 0));     // a point takes effect at its own time
    EXPECT_EQ(s.DirectionAt(0.99, cursor), Vector2(1, 0));
    EXPECT_EQ(s.DirectionAt(1.0, cursor), Vector2(3, 4));     // of two at the same time, the later wins
    EXPECT_EQ(s.DirectionAt(500.0, cursor), Vector2(3, 4));   // the last one holds to the end
    size_t fresh = 0;
    EXPECT_EQ(s.DirectionAt(0.75, fresh), Vector2(1, 0));     // a jump forward skips what it passed
    EXPECT_TRUE(InputScript::Parse("[]", "e.json").points().empty());
}

// However long a direction is written, the joystick can still cut it to length 1 in single
// precision: it arrives finite, with a finite squared length, pointing the way it was written.
TEST(InputScript, DirectionsOfAnyLengthStayUsable) {
    const InputScript s = InputScript::Parse(R"([{"t": 0, "x": 3e19, "y": 3e19}, {"t": 1, "x": 1e300, "y": -1e300},
                                                 {"t": 2, "x": -1e200, "y": 0}, {"t": 3, "x": 3, "y": 4}])",
                                             "s.json");
    const Vector2 ways[] = {{1, 1}, {1, -1}, {-1, 0}, {3, 4}};
    ASSERT_EQ(s.points().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 d = s.points()[i].direction;
        EXPECT_TRUE(std::isfinite(d.sqrMagnitude())) << i;
        EXPECT_GT(d.sqrMagnitude(), 0.5f) << i;
        EXPECT_NEAR(Vector2::Dot(d.normalized(), ways[i].normalized()), 1.0f, 1e-6f) << i;
    }
    EXPECT_EQ(s.points()[3].direction, Vector2(3, 4)) << "an ordinary long direction is left to the joystick";
}

TEST(InputScript, RefusesEveryUnreadableTextAndFile) {
    const std::string texts[] = {R"([{"t": 0, "x": 1e400, "y": 0}])", std::string("[]\0\0", 4)};
    for (const std::string& text : texts) EXPECT_THROW(InputScript::Parse(text, "s.json"), JsonError) << text;
    try {
        InputScript::Load("/dev/zero");
        ADD_FAILURE() << "/dev/zero loaded";
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "/dev/zero: /: cannot be read: it is not a regular file (an input script must be one, not a device, pipe or socket)");
    }
}

TEST(FrameStats, MeanAndPercentileWithinABin) {
    FrameStats s;
    EXPECT_EQ(s.p99Micros(), 0.0);
    for (int i = 1; i <= 1000; ++i) s.Add(static_cast<double>(i));  // 1..1000 us
    EXPECT_NEAR(s.meanMicros(), 500.5, 1e-9);
    EXPECT_NEAR(s.p99Micros(), 990.0, 990.0 * 0.012);
    EXPECT_NEAR(s.Percentile(0.5), 500.0, 500.0 * 0.012);
    EXPECT_EQ(s.maxMicros(), 1000.0);
    s.Add(-5);  // a clock going backwards counts as nothing, not as a huge number
    EXPECT_LE(s.p99Micros(), 1000.0);
}

TEST(Report, FloatsReadAsTheyWereWritten) {
    EXPECT_EQ(ReportText(ReportJson{{"dt", ReportFloat(0.0166667f)}, {"t", ReportTime(1.0000004)}}),
              "{\n  \"dt\": 0.0166667,\n  \"t\": 1.0\n}\n");
}

namespace {
// A 10 x 10 field with a wall along z = 5 from x = 0 to x = 8: the way from south to north goes
// round its east end.
NavGrid WalledField() {
    NavGrid g;
    g.Build({0, 0}, {10, 10}, 0.5f, [](Vector2 p) { return !(p.y > 4.5f && p.y < 5.5f && p.x < 8.0f); });
    return g;
}
}  // namespace

TEST(NavGrid, FindsTheWayRoundAWall) {
    NavGrid g = WalledField();
    EXPECT_FALSE(g.StraightRunIsOpen({2, 2}, {2, 8}));
    EXPECT_TRUE(g.StraightRunIsOpen({2, 2}, {7, 2}));
    std::vector<Vector2> path;
    ASSERT_TRUE(g.FindPath({2, 2}, {2, 8}, path));
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), Vector2(2, 8));
    Vector2 at{2, 2};
    float length = 0;
    bool passedTheEnd = false;
    for (Vector2 p : path) {
        EXPECT_TRUE(g.StraightRunIsOpen(at, p)) << p.x << "," << p.y;
        passedTheEnd |= p.x >= 8.0f && p.y > 4.0f && p.y < 6.0f;
        length += Vector2::Distance(at, p);
        at = p;
    }
    EXPECT_TRUE(passedTheEnd);
    EXPECT_LT(length, 2 * (6.5f + 3.5f));  // no wandering: about the way round the end and back

    std::vector<Vector2> again;
    ASSERT_TRUE(g.FindPath({2, 2}, {2, 8}, again));
    EXPECT_EQ(again, path);  // the same question, the same answer
}

// A level as wide as the rules allow, or far wider, gets a coarser grid rather than one that would
// not fit in memory, and points far off any grid are simply off it.
TEST(NavGrid, VastAreasGetCoarserCellsAndFarPointsStayOffTheGrid) {
    NavGrid wide;
    wide.Build({-1e5f, -1e5f}, {1e5f, 1e5f}, 0.25f, [](Vector2) { return true; });
    EXPECT_LE(static_cast<long long>(wide.width()) * wide.height(), 1 << 18);
    EXPECT_GE(wide.cell(), 0.25f);
    std::vector<Vector2> path;
    EXPECT_TRUE(wide.FindPath({-9e4f, 0}, {9e4f, 10}, path));

    NavGrid vast;
    vast.Build({-3e38f, -3e38f}, {3e38f, 3e38f}, 0.25f, [](Vector2) { return true; });
    EXPECT_LE(static_cast<long long>(vast.width()) * vast.height(), 1 << 18);

    NavGrid g = WalledField();
    for (Vector2 far : {Vector2{3e38f, 0}, Vector2{-3e38f, -3e38f}, Vector2{NAN, 2}}) {
        EXPECT_FALSE(g.IsOpen(far));
        EXPECT_FALSE(g.StraightRunIsOpen({2, 2}, far));
        EXPECT_FALSE(g.IsOpen(g.NearestOpen(far))) << "nothing open lies near it";
    }
    EXPECT_FALSE(g.FindPath({2, 2}, {3e38f, 3e38f}, path));
}

TEST(NavGrid, BlockedEndsMoveToTheNearestOpenCellAndClosedOffGoalsFail) {
    NavGrid g = WalledField();
    std::vector<Vector2> path;
    ASSERT_TRUE(g.FindPath({2, 2}, {3, 5}, path));  // the goal lies in the wall
    EXPECT_TRUE(g.IsOpen(path.back()));
    EXPECT_LT(Vector2::Distance(path.back(), {3, 5}), 1.0f);

    NavGrid split;  // a wall from edge to edge: the far side cannot be reached
    split.Build({0, 0}, {10, 10}, 1.0f, [](Vector2 p) { return !(p.x > 4 && p.x < 6); });
    EXPECT_FALSE(split.FindPath({1, 5}, {8, 5}, path));
    EXPECT_TRUE(path.empty());
}
