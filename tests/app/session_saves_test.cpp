// A game whose store stops taking writes plays on as if nothing happened, says so while it lasts,
// and loses nothing once the store is back.
#include <gtest/gtest.h>

#include <string>

#include "app/session/game_plan.h"
#include "app/session/game_session.h"
#include "framework/save/player_data_installer.h"
#include "platform/log/log.h"
#include "platform/storage/memory_stored_settings.h"
#include "platform/unwritable_store.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct SessionSavesTest : ::testing::Test {
    ScopedLogCapture log;
    GamePlan plan;
    void SetUp() override {
        Log::SetStderrLevel(LogLevel::Error);
        plan.level = LoadGameLevel(DefaultLevelPath());
        plan.autopilot = true;
    }
    static std::string ReportOf(const GameSession& session, int frames) {
        ReportJson report = session.Report(kDt, frames * kDt, "none");
        report.erase("perf");
        return ReportText(report);
    }
};

TEST_F(SessionSavesTest, WhileTheStoreTakesNoWritesTheGamePlaysOnAndWhatItSavedLandsOnceItIsBack) {
    // The autopilot's sales save at about 23, 40, 60 and 77 s; the store is back at 65 s.
    constexpr int kFrames = 100 * 60, kBackAt = 65 * 60;
    MemoryStoredSettings healthy;
    GameSession reference(plan, ShellBackends{&healthy, nullptr, nullptr});
    for (int i = 0; i < kFrames; ++i) reference.RunFrame(kDt);

    UnwritableStore store;
    store.unwritable = "the save file is read-only";
    GameSession session(plan, ShellBackends{&store, nullptr, nullptr});
    int firstUnsaved = -1, savingAgain = -1;
    for (int i = 0; i < kFrames; ++i) {
        if (i == kBackAt) store.unwritable.clear();
        session.RunFrame(kDt);
        const bool saving = session.saves().saving();
        if (firstUnsaved < 0 && !saving) firstUnsaved = i;
        if (firstUnsaved >= 0 && i < kBackAt) {  // until the store is back, every save waits
            ASSERT_FALSE(saving) << "frame " << i;
            ASSERT_EQ(session.saves().unwritable(), "the save file is read-only");
        }
        if (savingAgain < 0 && i >= kBackAt && saving) savingAgain = i - kBackAt;
    }
    ASSERT_GE(firstUnsaved, 0) << "the game saved nothing while the store took no writes";
    EXPECT_GE(savingAgain, 0);
    EXPECT_LE(savingAgain, 60) << "tried again within a second of the game's clock";
    EXPECT_EQ(session.FinishSaving(), "");
    EXPECT_EQ(ReportOf(session, kFrames), ReportOf(reference, kFrames));
    EXPECT_EQ(store.values.GetString(Tolvar::PlayerDataInstaller::saveKey, "(none)"),
              healthy.GetString(Tolvar::PlayerDataInstaller::saveKey, "(none)"));
}

TEST_F(SessionSavesTest, ProgressTheStoreNeverTookIsReportedAtTheEnd) {
    UnwritableStore store;
    store.unwritable = "another program is using the save file";
    GameSession session(plan, ShellBackends{&store, nullptr, nullptr});
    for (int i = 0; i < 30 * 60; ++i) session.RunFrame(kDt);
    const std::string unsaved = session.FinishSaving();
    EXPECT_NE(unsaved.find("not saved: another program is using the save file (STORAGE: cannot write"), std::string::npos)
        << unsaved;
    EXPECT_FALSE(store.values.HasKey(Tolvar::PlayerDataInstaller::saveKey));
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 1) << "one line when saving stops, not one per save";
}

TEST_F(SessionSavesTest, ADamagedRecordOnAStoreThatTakesNoWritesStillStartsANewGameAndIsKeptLater) {
    UnwritableStore store;
    store.values.SetString(Tolvar::PlayerDataInstaller::saveKey, "damaged!!");
    store.unwritable = "the save file is read-only";
    GameSession session(plan, ShellBackends{&store, nullptr, nullptr});
    session.RunFrame(kDt);
    const ReportJson report = session.Report(kDt, kDt, "none");
    EXPECT_EQ(report["money"], 25) << report.dump();
    EXPECT_FALSE(session.saves().saving()) << "the damaged copy waits";

    store.unwritable.clear();
    for (int i = 0; i < 60; ++i) session.RunFrame(kDt);
    EXPECT_TRUE(session.saves().saving());
    EXPECT_EQ(store.values.GetString(Tolvar::PlayerDataInstaller::damagedSaveKey, ""), "damaged!!");
    for (int i = 0; i < 30 * 60; ++i) session.RunFrame(kDt);  // past the first sale
    EXPECT_NE(store.values.GetString(Tolvar::PlayerDataInstaller::saveKey, "damaged!!"), "damaged!!");
}
}  // namespace
