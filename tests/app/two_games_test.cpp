// Two games in one process share nothing: run frame by frame in turn, each reports what it
// reports when it runs alone.
#include <gtest/gtest.h>

#ifdef TIDEPAWS_FRONTEND
#include <array>
#include <memory>
#include <string>

#include "app/game_level.h"
#include "app/sim_session.h"
#include "platform/log/log.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 90 * 60;  // far enough for fishing trips, sales and pad purchases

std::string ReportOf(const SimSession& session, int seed) {
    RunDescription run;
    run.seed = seed;
    ReportJson report = session.Report(run);
    report.erase("perf");  // wall-clock figures
    return ReportText(report);
}

std::unique_ptr<SimSession> Session(const GameLevel& level, int seed) {
    SimSetup setup;
    setup.level = &level;
    setup.dt = kDt;
    setup.seed = seed;
    setup.autopilot = true;
    return std::make_unique<SimSession>(setup);
}
}  // namespace

TEST(TwoGames, InterleavedFrameByFrameEachReportsAsItDoesAlone) {
    ScopedLogCapture log;
    const GameLevel level = LoadGameLevel(DefaultLevelPath());
    const std::array<int, 2> seeds = {1, 2};

    std::array<std::string, 2> alone;
    for (int i = 0; i < 2; ++i) {
        auto session = Session(level, seeds[i]);
        for (int f = 0; f < kFrames; ++f) session->RunFrame();
        alone[i] = ReportOf(*session, seeds[i]);
    }
    ASSERT_NE(alone[0], alone[1]);  // two different games, or the test shows nothing

    std::array<std::unique_ptr<SimSession>, 2> both = {Session(level, seeds[0]), Session(level, seeds[1])};
    for (int f = 0; f < kFrames; ++f)
        for (auto& session : both) session->RunFrame();
    EXPECT_EQ(ReportOf(*both[0], seeds[0]), alone[0]);
    EXPECT_EQ(ReportOf(*both[1], seeds[1]), alone[1]);
}
#endif
