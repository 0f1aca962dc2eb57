// Two games in one process share nothing: run frame by frame in turn, each reports what it
// reports when it runs alone.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "app/session/game_plan.h"
#include "app/session/game_session.h"
#include "platform/log/log.h"
#include "platform/storage/memory_stored_settings.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 90 * 60;  // far enough for fishing trips, sales and pad purchases

struct Game {
    explicit Game(const GamePlan& plan) : session(plan, ShellBackends{&store, nullptr, nullptr}) {}
    std::string Report() const {
        ReportJson report = session.Report(kDt, kFrames * kDt, "none");
        report.erase("perf");  // wall-clock figures
        return ReportText(report);
    }
    MemoryStoredSettings store;  // a new save
    GameSession session;
};
}  // namespace

TEST(TwoGames, InterleavedFrameByFrameEachReportsAsItDoesAlone) {
    Log::SetStderrLevel(LogLevel::Warning);
    std::array<GamePlan, 2> plans;
    for (int i = 0; i < 2; ++i) {
        plans[i].level = LoadGameLevel(DefaultLevelPath());
        plans[i].autopilot = true;
        plans[i].seed = i + 1;
    }

    std::array<std::string, 2> alone;
    for (int i = 0; i < 2; ++i) {
        Game game(plans[i]);
        for (int f = 0; f < kFrames; ++f) game.session.RunFrame(kDt);
        alone[i] = game.Report();
    }
    ASSERT_NE(alone[0], alone[1]);  // two different games, or the test shows nothing

    std::array<std::unique_ptr<Game>, 2> both = {std::make_unique<Game>(plans[0]), std::make_unique<Game>(plans[1])};
    for (int f = 0; f < kFrames; ++f)
        for (auto& game : both) game->session.RunFrame(kDt);
    EXPECT_EQ(both[0]->Report(), alone[0]);
    EXPECT_EQ(both[1]->Report(), alone[1]);
}
