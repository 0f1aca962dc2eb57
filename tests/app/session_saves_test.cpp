// A game whose store stops taking writes plays on as if nothing happened, says so while it lasts,
// and loses nothing once the store is back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/session/game_plan.h"
#include "app/session/game_session.h"
#include "framework/save/player_data.h"
#include "framework/save/player_data_installer.h"
#include "platform/log/log.h"
#include "platform/serialization/binary_serializer.h"
#include "platform/storage/memory_stored_settings.h"
#include "platform/storage/stored_settings_batch.h"
#include "platform/unwritable_store.h"

namespace Tolvar {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// DamagedRecord. It makes a failed comparison of damaged records readable; `damagedKey` is not
// printed.
void PrintTo(const DamagedRecord& r, std::ostream* os) { *os << r.key << " (" << r.told << ")"; }
}  // namespace Tolvar

namespace {
// The fixed frame length of these tests: a loop of `n * 60` frames plays n seconds of the game's
// clock.
constexpr float kDt = 1.0f / 60.0f;

/// A store in memory that remembers what it held after every write that reached it: what a game
/// killed right after that write would find on the next start.
class CommitLog final : public IStoredSettings {
public:
    // The two records that must stay in step. The defaulted comparison needs both to match, so a
    // change in just one makes two states differ.
    struct State {
        std::string progress, tutorial;
        bool operator==(const State&) const = default;
    };
    std::vector<State> commits;
    // A key not yet written reads as an empty text, so a new store has a state that can be
    // compared too.
    State Now() const { return {values.GetString("saveKey", ""), values.GetString("TutorialDataController", "")}; }

    int GetInt(std::string_view key, int d) const override { return values.GetInt(key, d); }
    std::string GetString(std::string_view key, std::string_view d) const override { return values.GetString(key, d); }
    std::optional<StoredRaw> GetRaw(std::string_view key) const override { return values.GetRaw(key); }
    bool HasKey(std::string_view key) const override { return values.HasKey(key); }
    // The comma runs the write first and the snapshot second; the other way round, each commit
    // would show the state before its write.
    void SetInt(std::string_view key, int value) override { values.SetInt(key, value), Commit(); }
    void SetString(std::string_view key, std::string_view value) override { values.SetString(key, value), Commit(); }
    void DeleteKey(std::string_view key) override { values.DeleteKey(key), Commit(); }
    void DeleteAll() override { values.DeleteAll(), Commit(); }
    // A batch counts as one commit however many values it holds, so no state between two of its
    // values is recorded. The same values set one by one would leave a commit each.
    void Apply(const StoredSettingsBatch& batch) override { values.Apply(batch), Commit(); }
    // Adds no commit, because the values were already recorded as they were written.
    void Save() override {}

private:
    void Commit() { commits.push_back(Now()); }
    MemoryStoredSettings values;
};

// Gives each test a new log capture and a plan for an autopilot game on the default level, so
// sales and purchases come without any input. Tests supply their own store, whose faults are what
// they vary.
struct SessionSavesTest : ::testing::Test {
    ScopedLogCapture log;
    GamePlan plan;
    void SetUp() override {
        Log::SetStderrLevel(LogLevel::Error);
        plan.level = LoadGameLevel(DefaultLevelPath());
        plan.autopilot = true;
    }
    // The report as text, without `perf`, which can differ between two runs of the same game. What
    // is left can be compared as a whole.
    static std::string ReportOf(const GameSession& session, int frames) {
        ReportJson report = session.Report(kDt, frames * kDt, "none");
        report.erase("perf");
        return ReportText(report);
    }
};

TEST_F(SessionSavesTest, WhileTheStoreTakesNoWritesTheGamePlaysOnAndWhatItSavedLandsOnceItIsBack) {
    // The autopilot's sales save at about 23, 40, 60 and 77 s; the store is back at 65 s.
    constexpr int kFrames = 100 * 60, kBackAt = 65 * 60;
    // The same plan is played first on a store that works, as the measure for the session whose
    // writes are refused.
    MemoryStoredSettings healthy;
    GameSession reference(plan, ShellBackends{&healthy, nullptr, nullptr});
    for (int i = 0; i < kFrames; ++i) reference.RunFrame(kDt);

    UnwritableStore store;
    store.unwritable = "the save file is read-only";
    GameSession session(plan, ShellBackends{&store, nullptr, nullptr});
    // Frame numbers, with -1 for not seen yet: the first frame that ends with a save waiting, and
    // how many frames after the store's return saving resumed.
    int firstUnsaved = -1, savingAgain = -1;
    for (int i = 0; i < kFrames; ++i) {
        // Cleared before the frame runs, so frame 3900 can already write and `savingAgain` may be
        // 0.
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
    // Without this the assertions inside the loop could pass by never being reached.
    ASSERT_GE(firstUnsaved, 0) << "the game saved nothing while the store took no writes";
    EXPECT_GE(savingAgain, 0);
    EXPECT_LE(savingAgain, 60) << "tried again within a second of the game's clock";
    // An empty text means nothing is left unsaved.
    EXPECT_EQ(session.FinishSaving(), "");
    // Refused writes must not change the play itself: the whole report has to match that of the
    // healthy run, and below so does the stored progress.
    EXPECT_EQ(ReportOf(session, kFrames), ReportOf(reference, kFrames));
    EXPECT_EQ(store.values.GetString(Tolvar::PlayerDataInstaller::saveKey, "(none)"),
              healthy.GetString(Tolvar::PlayerDataInstaller::saveKey, "(none)"));
}

TEST_F(SessionSavesTest, ProgressTheStoreNeverTookIsReportedAtTheEnd) {
    UnwritableStore store;
    store.unwritable = "another program is using the save file";
    GameSession session(plan, ShellBackends{&store, nullptr, nullptr});
    // Thirty seconds take in the first sale, at about 23 s, so there is progress to lose.
    for (int i = 0; i < 30 * 60; ++i) session.RunFrame(kDt);
    const std::string unsaved = session.FinishSaving();
    EXPECT_NE(unsaved.find("not saved: another program is using the save file (STORAGE: cannot write"), std::string::npos)
        << unsaved;
    EXPECT_FALSE(store.values.HasKey(Tolvar::PlayerDataInstaller::saveKey));
    // Counted after FinishSaving, so an error logged by that call would show here too.
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 1) << "one line when saving stops, not one per save";
}

TEST_F(SessionSavesTest, AStoreThatCannotKeepWhatItHoldsIsReportedAtTheEndThoughNoWriteFailed) {
    UnwritableStore store;
    GameSession session(plan, ShellBackends{&store, nullptr, nullptr});
    for (int i = 0; i < 30 * 60; ++i) session.RunFrame(kDt);
    ASSERT_TRUE(store.values.HasKey(Tolvar::PlayerDataInstaller::saveKey)) << "the game has saved";
    // Unlike `unwritable`, this is set after the writes have succeeded. No frame runs before
    // FinishSaving, so that call itself has to notice it.
    store.unsavable = "the save file was deleted";
    const std::string unsaved = session.FinishSaving();
    EXPECT_NE(unsaved.find("progress made since saving stopped is not saved: the save file was deleted (STORAGE: cannot keep"),
              std::string::npos)
        << unsaved;
    store.unsavable.clear();
    // The answer follows the store's present state: once the trouble is gone, a second call
    // reports nothing.
    EXPECT_EQ(session.FinishSaving(), "");
}

TEST_F(SessionSavesTest, ADamagedRecordOnAStoreThatTakesNoWritesStillStartsANewGameAndIsKeptLater) {
    UnwritableStore store;
    // Put straight into the underlying values, so the damaged text is there before the store
    // starts refusing writes.
    store.values.SetString(Tolvar::PlayerDataInstaller::saveKey, "damaged!!");
    store.unwritable = "the save file is read-only";
    GameSession session(plan, ShellBackends{&store, nullptr, nullptr});
    session.RunFrame(kDt);
    const ReportJson report = session.Report(kDt, kDt, "none");
    EXPECT_EQ(report["money"], 25) << report.dump();
    EXPECT_FALSE(session.saves().saving()) << "the damaged copy waits";

    store.unwritable.clear();
    // One second of play, the same limit for trying again that the first test sets.
    for (int i = 0; i < 60; ++i) session.RunFrame(kDt);
    EXPECT_TRUE(session.saves().saving());
    EXPECT_EQ(store.values.GetString(Tolvar::PlayerDataInstaller::damagedSaveKey, ""), "damaged!!");
    for (int i = 0; i < 30 * 60; ++i) session.RunFrame(kDt);  // past the first sale
    // The fallback is the damaged text itself, so a missing key fails just as an unreplaced one
    // does.
    EXPECT_NE(store.values.GetString(Tolvar::PlayerDataInstaller::saveKey, "damaged!!"), "damaged!!");
}
}  // namespace

namespace {
TEST_F(SessionSavesTest, AKillBetweenAnyTwoWritesLeavesWhatSomeWholeFrameLeft) {
    // Buying the first animal saves the progress and finishes the tutorial's first node. Whenever
    // a kill comes, the next start must find both or neither: every state the store ever held is
    // the one some frame ended with.
    CommitLog store;
    GameSession session(plan, ShellBackends{&store, nullptr, nullptr});
    // Index of the first commit not yet checked; it carries over from frame to frame, so each
    // commit is checked once, after the frame that made it.
    std::size_t seen = 0;
    bool bought = false;
    for (int i = 0; i < 40 * 60; ++i) {
        session.RunFrame(kDt);
        // If a frame wrote progress and tutorial separately, the first commit would hold new
        // progress beside the old tutorial and differ from what the store holds at the frame's
        // end. A frame that wrote nothing skips the loop.
        for (; seen < store.commits.size(); ++seen)
            ASSERT_EQ(store.commits[seen], store.Now()) << "frame " << i << ": a kill after write " << seen
                                                        << " would find a state no frame ended with";
        const ReportJson report = session.Report(kDt, kDt, "none");
        // Frames whose report has no list of animals yet are passed over, after their commits have
        // been checked.
        if (!report["zoo"].is_array()) continue;
        const bool catBought = report["zoo"][0]["level"].get<int>() > 0;
        bought = bought || catBought;
        // Before the first save there is no text to decode, so a default PlayerData is encoded in
        // its place and reads as a game without the cat.
        const Tolvar::PlayerData stored = FromBase64<Tolvar::PlayerData>(store.Now().progress.empty() ? ToBase64(Tolvar::PlayerData())
                                                                                                        : store.Now().progress);
        // The configurations may be absent, so they are tested before the first entry is read.
        const bool storedCat = stored.ZooConfigurations && (*stored.ZooConfigurations)[0].level > 0;
        const bool storedNode = store.Now().tutorial.find("FirstAnimal") != std::string::npos;
        ASSERT_EQ(storedCat, storedNode) << "frame " << i << ": the cat and the tutorial's first node are saved together";
    }
    // A run without the purchase would keep both flags false and pass the comparison above while
    // proving nothing.
    EXPECT_TRUE(bought) << "the autopilot bought the cat";
    EXPECT_GT(store.commits.size(), 2u);
}
}  // namespace

namespace {
TEST_F(SessionSavesTest, EachSavedRecordThatCannotBeReadIsToldOnce) {
    const std::string good = ToBase64(Tolvar::PlayerData());
    std::string flipped = good;
    // Swaps one character for a different Base64 letter whatever stood there. Length and alphabet
    // stay valid, so the reader has to notice the changed content.
    flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
    const Tolvar::DamagedRecord progress{"saveKey", "saveKey.damaged", "a new game started"};
    const Tolvar::DamagedRecord tutorial{"TutorialDataController", "TutorialDataController.damaged", "the tutorial starts over"};
    const Tolvar::DamagedRecord items{"items.demo", "items.demo.damaged", "the demo starts empty"};
    // `store` prepares the saved values before the session exists, and `told` lists the expected
    // records in order, since comparing the vectors compares their order too.
    struct Case {
        const char* name;
        std::function<void(MemoryStoredSettings&)> store;
        GameScene scene;
        std::vector<Tolvar::DamagedRecord> told;
    };
    const Case cases[] = {
        {"good saves", [&](MemoryStoredSettings& s) { s.SetString("saveKey", good); }, GameScene::Harbour, {}},
        {"garbage", [](MemoryStoredSettings& s) { s.SetString("saveKey", "garbage"); }, GameScene::Harbour, {progress}},
        {"a flipped byte", [&](MemoryStoredSettings& s) { s.SetString("saveKey", flipped); }, GameScene::Harbour, {progress}},
        {"a cut record", [&](MemoryStoredSettings& s) { s.SetString("saveKey", good.substr(0, 20)); }, GameScene::Harbour, {progress}},
        {"money out of bounds",
         [](MemoryStoredSettings& s) {
             Tolvar::PlayerData rich;
             rich.Money = -3;
             s.SetString("saveKey", ToBase64(rich));  // the writer checks nothing; the reader does
         },
         GameScene::Harbour,
         {progress}},
        {"an int for the record", [](MemoryStoredSettings& s) { s.SetInt("saveKey", 0); }, GameScene::Harbour, {progress}},
        {"damaged tutorial progress", [](MemoryStoredSettings& s) { s.SetString("TutorialDataController", "{"); }, GameScene::Harbour, {tutorial}},
        {"an int for the tutorial", [](MemoryStoredSettings& s) { s.SetInt("TutorialDataController", 1); }, GameScene::Harbour, {tutorial}},
        {"both",
         [](MemoryStoredSettings& s) {
             s.SetString("saveKey", "garbage");
             s.SetString("TutorialDataController", "[]");
         },
         GameScene::Harbour,
         {progress, tutorial}},
        {"the items demo's inventory", [](MemoryStoredSettings& s) { s.SetString("items.demo", "garbage"); }, GameScene::ItemsDemo, {items}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStoredSettings store;
        c.store(store);
        // The plan belongs to the fixture and is shared by all the cases, so the scene is set each
        // time. Store and session are new for each case.
        plan.scene = c.scene;
        GameSession session(plan, ShellBackends{&store, nullptr, nullptr});
        EXPECT_TRUE(session.damagedSaves().empty()) << "nothing is read before the first frame";
        for (int i = 0; i < 30 * 60; ++i) session.RunFrame(kDt);  // past saves that replace the damaged values
        // Checked after thirty seconds of play, so a record told again at a later save would make
        // the list too long.
        EXPECT_EQ(session.damagedSaves(), c.told);
        // The unreadable value must still be kept under its second key after the game has saved
        // over the first.
        for (const Tolvar::DamagedRecord& r : c.told) EXPECT_TRUE(store.HasKey(r.damagedKey)) << r.damagedKey;
    }
}
}  // namespace
