// The game binary on a data directory it cannot have to itself: a read-only save file, one that
// another process is writing to, a settings table of another shape, another game running on it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/storage/data_directory_lock.h"
#include "platform/storage/sqlite_stored_settings.h"
#include "sim_runner.h"

namespace {
// SQLite treats a file whose header asks for a newer writer than itself as read-only; unlike a file
// mode, that stops root too. The mode is set as well, for a run as anyone else.
void MakeReadOnly(const std::filesystem::path& file) {
    {
        // Opened for reading as well as writing because out alone would empty the file. Byte 18 of
        // an SQLite header is the write version and byte 19 the read version. SQLite knows 1 and
        // 2, so a 3 in byte 18 alone bars writing and leaves the data readable.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(18);
        f.put('\x03');
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
}

// Steps on by one character after a match, so overlapping matches count: "aa" is found twice in
// "aaa".
int Count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// A program started with its stdin and stdout on pipes, ended when this goes.
class Child {
public:
    // If a pipe or the spawn fails, pid_ stays or becomes -1 and the destructor has no process to
    // end.
    explicit Child(const std::vector<std::string>& argv) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // These actions run in the child in the order added, so the originals are closed after
        // their copies sit on 0 and 1. A child that kept in[1] would hold its own stdin open and
        // never see its end.
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        // The spawn call wants writable, null-terminated strings and a null after the last
        // pointer. The pointers lead into this copy, which must stay unchanged until the call
        // returns.
        std::vector<std::string> copy = argv;
        std::vector<char*> args;
        for (std::string& a : copy) args.push_back(a.data());
        args.push_back(nullptr);
        // The p variant searches PATH, so a bare "sqlite3" will do. Failure comes back as the
        // return value and may leave pid_ unspecified, hence the reset.
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up the child's two ends. With out[1] still open here, ReadLine would
        // block forever on a child that had died.
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    ~Child() {
        close(in_);
        close(out_);
        // The guard matters: kill with -1 would signal every process this user may signal. The
        // wait afterwards keeps the child from staying behind as a zombie.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    void Send(const std::string& text) { ASSERT_EQ(write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size())); }
    /// Blocks until the child writes a line.
    std::string ReadLine() {
        // Reads byte by byte so that nothing past the newline is taken from the next call. If the
        // output ends first, the result is whatever had arrived, possibly nothing.
        std::string line;
        char c;
        while (read(out_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    /// Kills the child and returns once it has gone.
    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        // The id is free for reuse once waited for, so the destructor must not signal it again.
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
};

class SaveTroubleTest : public SimTest {
protected:
    std::filesystem::path Db(const std::string& data = "data") const { return Path(data) + "/settings.db"; }
    // Asks the game itself: a run of zero seconds loads the save and reports its money. The result
    // is -1 if the report has no number there.
    int SavedMoney(const std::string& data = "data") {
        SimRun r = Sim({"--seconds", "0"}, data);
        EXPECT_EQ(r.status, 0) << r.output;
        return r.report["money"].is_number() ? r.report["money"].get<int>() : -1;
    }
};
}  // namespace

TEST_F(SaveTroubleTest, AReadOnlySaveFilePlaysOnSaysOnceThatNothingIsSavedAndExitsOne) {
    // Long enough for the cat, a first sale and the save after it.
    ASSERT_EQ(Sim({"--seconds", "50", "--autopilot"}).status, 0);
    const int saved = SavedMoney();
    // Shows that the first run did save something before the file is locked down.
    ASSERT_GT(saved, 0);
    MakeReadOnly(Db());
    // Taken after MakeReadOnly, which itself changes a byte, so the comparison at the end sees
    // just what the game did.
    const std::string before = ReadFile(Db());

    SimRun r = Sim({"--seconds", "60", "--autopilot"});
    EXPECT_EQ(r.status, 1) << r.output;
    ASSERT_TRUE(r.report.is_object()) << "the report is written all the same: " << r.output;
    EXPECT_FALSE(r.report["sales"].empty()) << "the game played on";
    EXPECT_NE(r.output.find(r.report.dump(2)), std::string::npos) << "and printed";
    // The warning comes once however many saves fail; the message checked next is a separate one
    // about the progress lost.
    EXPECT_EQ(Count(r.output, "progress cannot be saved now: the save file is read-only"), 1) << r.output;
    EXPECT_NE(r.output.find("tidepaws: progress made since saving stopped is not saved: the save file is read-only"), std::string::npos)
        << r.output;
    EXPECT_EQ(ReadFile(Db()), before);
}

TEST_F(SaveTroubleTest, ADamagedRecordInAReadOnlySaveFileStillStartsANewGame) {
    {
        std::filesystem::create_directories(Path("data"));
        // The temporary object is gone at the end of this statement, before MakeReadOnly edits the
        // file it had open.
        SqliteStoredSettings(Db()).SetString("saveKey", "not a record");
    }
    MakeReadOnly(Db());
    SimRun damaged = Sim({"--seconds", "30", "--autopilot"});
    EXPECT_EQ(damaged.status, 1) << damaged.output;
    EXPECT_NE(damaged.output.find("is damaged and cannot be read"), std::string::npos) << damaged.output;
    SimRun fresh = Sim({"--seconds", "30", "--autopilot"}, "fresh");
    ASSERT_EQ(fresh.status, 0) << fresh.output;
    // Both runs have the same arguments and differ in their data directory, so a new game must
    // give the same report in each, timings aside.
    EXPECT_EQ(WithoutPerf(damaged.report).dump(2), WithoutPerf(fresh.report).dump(2)) << "a new game, played as on a new save";
    EXPECT_EQ(SqliteStoredSettings(Db()).GetString("saveKey", ""), "not a record") << "the damaged record is still there";
}

TEST_F(SaveTroubleTest, ASaveFileAnotherProcessWritesToPlaysOnAndSavesOnceItIsFree) {
    REQUIRE_TOOL("sqlite3");
    ASSERT_EQ(Sim({"--seconds", "30", "--autopilot"}).status, 0);
    const int saved = SavedMoney();
    {
        Child holder({"sqlite3", Db().string()});
        // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, and other
        // connections can still read. The SELECT prints after it, so reading "held" proves the
        // lock is in place before the game starts.
        holder.Send("BEGIN IMMEDIATE; SELECT 'held';\n");
        ASSERT_EQ(holder.ReadLine(), "held");
        SimRun r = Sim({"--seconds", "60", "--autopilot"});
        EXPECT_EQ(r.status, 1) << r.output;
        ASSERT_TRUE(r.report.is_object()) << r.output;
        EXPECT_NE(r.output.find("not saved: another program is using the save file"), std::string::npos) << r.output;
        holder.Send("ROLLBACK; SELECT 'free';\n");
        ASSERT_EQ(holder.ReadLine(), "free");
    }
    // The holder rolled back without writing, so an unchanged amount means the blocked run wrote
    // no progress either.
    EXPECT_EQ(SavedMoney(), saved) << "the other writer's lock was respected";
    SimRun free = Sim({"--seconds", "60", "--autopilot"});
    EXPECT_EQ(free.status, 0) << free.output;
    EXPECT_GT(SavedMoney(), saved);
}

TEST_F(SaveTroubleTest, ASettingsTableOfAnotherShapeIsRefusedByPlayAndSimTouchingNothing) {
    std::filesystem::create_directories(Path("data"));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE settings(key TEXT, kind INTEGER, int_value INTEGER, text_value TEXT);"
                               "INSERT INTO settings VALUES('saveKey', 1, NULL, 'AQIAAAAAAAAAAAAAABkAAAABAAEAAAAAAAAAANX/OLg=')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the file is read and the games start, so no connection of the test's own
        // is involved.
        sqlite3_close(db);
    }
    const std::string before = ReadFile(Db());
    SimRun sim = Sim({"--seconds", "5", "--autopilot"});
    ProcessResult play = RunProcess({kGame, "play", "--seconds", "1", "--data-dir", Path("data")}, Path("play.txt"),
                                    {"DISPLAY", "WAYLAND_DISPLAY"});
    // Both commands must refuse alike, so their results go through the same checks; the expected
    // text quotes the columns created above.
    for (const auto& [status, output] : {std::pair{sim.status, sim.output}, std::pair{play.status, play.output}}) {
        EXPECT_EQ(status, 1) << output;
        EXPECT_NE(output.find("settings.db holds a settings table of another shape (key TEXT, kind INTEGER"), std::string::npos)
            << output;
    }
    EXPECT_TRUE(sim.report.is_null());
    EXPECT_EQ(ReadFile(Db()), before);
    // The refusal has to come before the game starts its other files, not just before it writes
    // the save.
    EXPECT_FALSE(std::filesystem::exists(Path("data/analytics.jsonl")));
}

TEST_F(SaveTroubleTest, ASecondGameOnADataDirectoryInUseIsRefusedAndAKilledGameLetsGo) {
    // Another game holds the directory: both commands refuse before opening anything in it.
    std::filesystem::create_directories(Path("data"));
    {
        // The test process takes the lock itself, which is why the message must name getpid(). The
        // lock goes at the end of this block, leaving the directory free for the child below.
        DataDirectoryLock held(Path("data"));
        SimRun sim = Sim({"--seconds", "5", "--autopilot"});
        ProcessResult play = RunProcess({kGame, "play", "--seconds", "1", "--data-dir", Path("data")}, Path("play.txt"),
                                        {"DISPLAY", "WAYLAND_DISPLAY"});
        const std::string inUse = "data is in use by another running game (process " + std::to_string(getpid()) + ")";
        for (const auto& [status, output] : {std::pair{sim.status, sim.output}, std::pair{play.status, play.output}}) {
            EXPECT_EQ(status, 1) << output;
            EXPECT_NE(output.find(inUse), std::string::npos) << output;
        }
        EXPECT_FALSE(std::filesystem::exists(Db()));
    }

    // A real game holds it, and is killed: the next one starts.
    Child game({kGame, "sim", "--seconds", "86400", "--autopilot", "--data-dir", Path("data")});
    const std::string pid = std::to_string(game.pid()) + "\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Compares the whole content with the child's id and newline, so an id left by an earlier
    // holder does not end the wait.
    while (ReadFile(Path("data/") + DataDirectoryLock::kFileName) != pid) {  // it writes its id once it holds the lock
        // On a timeout the test returns here and the destructor of game still ends the child.
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the game never took the lock";
        std::this_thread::yield();
    }
    SimRun second = Sim({"--seconds", "5", "--autopilot"});
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("(process " + std::to_string(game.pid()) + ")"), std::string::npos) << second.output;
    // SIGKILL gives the game no chance to clean up, so its lock must go with the process. Kill
    // waits for that end, so the next run does not race a dying holder.
    game.Kill();
    SimRun after = Sim({"--seconds", "5", "--autopilot"});
    EXPECT_EQ(after.status, 0) << after.output;
}
