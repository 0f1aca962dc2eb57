// The game binary on a data directory it cannot have to itself: a read-only save file or medium,
// a full disk, one that another process is writing to, a settings table of another shape, another
// game running on it or on its save file by a link, a save file deleted while the game runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/read_only.h"
#include "platform/storage/data_directory_lock.h"
#include "platform/storage/sqlite_stored_settings.h"
#include "sim_runner.h"

namespace {
// SQLite treats a file whose header asks for a newer writer than itself as read-only; unlike a file
// mode, that stops root too. The mode is set as well, for a run as anyone else.
void MakeReadOnly(const std::filesystem::path& file) {
    {
        // Opening for both reading and writing keeps the rest of the database; opening for output
        // alone would truncate it to nothing.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // Offset 18 of the header is the file format write version. SQLite knows 1 (rollback
        // journal) and 2 (write-ahead log), so 3 is the lowest value that asks for a newer writer.
        f.seekp(18);
        f.put('\x03');
    }
    // The mode changes last: once the file is read-only, anyone but root could no longer open it
    // to patch the byte. The block above has closed the stream by now, so the byte is written out.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// A program started with its stdin and stdout on pipes, ended when this goes.
class Child {
public:
    // The program is looked up on PATH. If a pipe or the spawn fails, pid_ is -1, and the
    // destructor then neither signals nor waits.
    explicit Child(const std::vector<std::string>& argv) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // File actions run in the order they were added, so the copies onto 0 and 1 are made
        // before the originals close. A child that kept in[1] would hold the write end of its own
        // stdin open and never see it end.
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        // posix_spawnp wants pointers to writable characters, ended by a null pointer. They point
        // into this copy, which therefore has to live until the call returns.
        std::vector<std::string> copy = argv;
        std::vector<char*> args;
        for (std::string& a : copy) args.push_back(a.data());
        args.push_back(nullptr);
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up the child's ends. If it kept out[1], a read from out_ would wait for
        // ever after the child had gone, since the pipe would still have a writer.
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    // The pid_ > 0 check matters: kill with -1 signals every process the user may signal. Waiting
    // after the kill reaps the child, so no zombie outlives the test.
    ~Child() {
        close(in_);
        close(out_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    // ASSERT_EQ returns from Send only, not from the test that called it; that test notices a lost
    // command by the answer it then reads.
    void Send(const std::string& text) { ASSERT_EQ(write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size())); }
    /// Blocks until the child writes a line.
    std::string ReadLine() {
        // Reads one byte at a time so that nothing after the newline is taken from the pipe; the
        // next call starts at the next line. The newline is dropped, and at the end of the output
        // the result is whatever came before it, perhaps "".
        std::string line;
        char c;
        while (read(out_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    /// Kills the child and returns once it has gone.
    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        // The id is free for reuse once the child is reaped, so it is forgotten here and the
        // destructor cannot signal a stranger.
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    // The parent's ends: in_ writes to the child's stdin, out_ reads from its stdout.
    int in_ = -1, out_ = -1;
};

// The id of the process that holds the game's lock on `file`, "" while none does.
std::string SaveFileHolder(const std::filesystem::path& file) {
    // A file that does not exist yet gives "", the same as one nobody has locked, so a caller can
    // poll from before the game has made it.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    const std::string holder = LockHolder(fd);
    close(fd);
    return holder;
}

// Waits until the game `pid` has the save file `file` open: locked, and its log begun.
void WaitUntilOpen(const std::filesystem::path& file, pid_t pid) {
    // A timeout ends only this helper, with a failure recorded; the calling test carries on. The
    // 60 seconds are real time, not game time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The holder is compared with this very pid, so a lock held by another process does not end
    // the wait.
    while (SaveFileHolder(file) != std::to_string(pid) || !std::filesystem::exists(file.string() + "-wal")) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the game never opened " << file;
        std::this_thread::yield();
    }
}

// A mount namespace of the run's own, where `setup` (a shell command; the paths it needs are
// "$1", "$2", ...) mounts what the run is to see: the wrapper for SimTest::Sim. Root makes one
// with `unshare -m`; anyone else in a user namespace of their own (`unshare -rm`).
std::vector<std::string> Mounted(const std::string& setup, const std::vector<std::string>& paths) {
    // For two paths the command is: sh -c '<setup> && shift 2 && exec "$@"' sh path1 path2, with
    // the game and its arguments appended after that. The second "sh" fills $0, so the paths start
    // at $1; shift drops them, and exec replaces the shell with the game, whose exit status is
    // then the one reported. If the setup fails, the && chain stops and the game never starts.
    std::vector<std::string> wrapper = {"unshare", geteuid() == 0 ? "-m" : "-rm", "sh", "-c",
                                        setup + " && shift " + std::to_string(paths.size()) + " && exec \"$@\"", "sh"};
    wrapper.insert(wrapper.end(), paths.begin(), paths.end());
    return wrapper;
}

// Skips the test where mount namespaces cannot be made; in CI that fails it instead.
#define REQUIRE_MOUNTS(scratch)                                                                              \
    do {                                                                                                     \
        REQUIRE_TOOL("unshare");                                                                             \
        const std::vector<std::string> probe = Mounted("true", {});                                          \
        std::vector<std::string> argv = probe;                                                               \
        argv.push_back("true");                                                                              \
        if (RunProcess(argv, scratch).status != 0) {                                                         \
            if (InCi()) FAIL() << "this machine makes no mount namespace, and CI must run this test";      \
            GTEST_SKIP() << "this machine makes no mount namespace";                                        \
        }                                                                                                    \
    } while (0)

// Each test builds a save in one or more data directories below the fixture's scratch path, spoils
// it in one way, runs the real binary on it, and then checks the exit status, the message and what
// is left on disk.
class SaveTroubleTest : public SimTest {
protected:
    std::filesystem::path Db(const std::string& data = "data") const { return Path(data) + "/settings.db"; }
    // Asks the game itself for the balance: a run of zero seconds loads the save and reports the
    // money in it. It needs a directory that no running game holds. A report without a number
    // gives -1, which no check here for a loaded save accepts.
    int SavedMoney(const std::string& data = "data", const std::vector<std::string>& wrapper = {}) {
        SimRun r = Sim({"--seconds", "0"}, data, wrapper);
        EXPECT_EQ(r.status, 0) << r.output;
        return r.report["money"].is_number() ? r.report["money"].get<int>() : -1;
    }
    ProcessResult Play(const std::string& data) {
        return RunProcess({kGame, "play", "--seconds", "1", "--data-dir", Path(data)}, Path("play.txt"), {"DISPLAY", "WAYLAND_DISPLAY"});
    }
};

// The progress record of a new game, as docs/save-format.md gives it.
constexpr const char* kNewRecord = "AQIAAAAAAAAAAAAAABkAAAABAAEAAAAAAAAAANX/OLg=";
}  // namespace

// The autopilot first earns a save worth protecting, then the same directory is played again with
// the file read-only. Exit status 1 stands for the lost progress; the report must still be
// complete.
TEST_F(SaveTroubleTest, AReadOnlySaveFilePlaysOnSaysOnceThatNothingIsSavedAndExitsOne) {
    // Long enough for the cat, a first sale and the save after it.
    ASSERT_EQ(Sim({"--seconds", "50", "--autopilot"}).status, 0);
    const int saved = SavedMoney();
    ASSERT_GT(saved, 0);
    MakeReadOnly(Db());
    // Taken after MakeReadOnly, so the patched header byte is part of what must stay the same.
    const std::string before = ReadFile(Db());

    SimRun r = Sim({"--seconds", "60", "--autopilot"});
    EXPECT_EQ(r.status, 1) << r.output;
    ASSERT_TRUE(r.report.is_object()) << "the report is written all the same: " << r.output;
    EXPECT_FALSE(r.report["sales"].empty()) << "the game played on";
    EXPECT_NE(r.output.find(r.report.dump(2)), std::string::npos) << "and printed";
    // Exactly one: a warning repeated at each failed save would break this, and so would none. The
    // closing message checked next is worded differently and does not add to the count.
    EXPECT_EQ(Count(r.output, "progress cannot be saved now: the save file is read-only"), 1) << r.output;
    EXPECT_NE(r.output.find("tidepaws: progress made since saving stopped is not saved: the save file is read-only"), std::string::npos)
        << r.output;
    EXPECT_EQ(ReadFile(Db()), before);
}

TEST_F(SaveTroubleTest, ADamagedRecordInAReadOnlySaveFileStillStartsANewGame) {
    {
        std::filesystem::create_directories(Path("data"));
        // The temporary is destroyed at the end of this statement, which closes the database
        // before the file is made read-only.
        SqliteStoredSettings(Db()).SetString("saveKey", "not a record");
    }
    MakeReadOnly(Db());
    SimRun damaged = Sim({"--seconds", "30", "--autopilot"});
    EXPECT_EQ(damaged.status, 1) << damaged.output;
    EXPECT_NE(damaged.output.find("is damaged and cannot be read"), std::string::npos) << damaged.output;
    // The same run on an empty directory is the yardstick. Runs with equal input are repeatable,
    // so the two reports must match in everything but the timings.
    SimRun fresh = Sim({"--seconds", "30", "--autopilot"}, "fresh");
    ASSERT_EQ(fresh.status, 0) << fresh.output;
    EXPECT_EQ(WithoutPerf(damaged.report).dump(2), WithoutPerf(fresh.report).dump(2)) << "a new game, played as on a new save";
    EXPECT_EQ(SqliteStoredSettings(Db()).GetString("saveKey", ""), "not a record") << "the damaged record is still there";
}

TEST_F(SaveTroubleTest, ASaveFileAnotherProcessWritesToPlaysOnAndSavesOnceItIsFree) {
    REQUIRE_TOOL("sqlite3");
    ASSERT_EQ(Sim({"--seconds", "30", "--autopilot"}).status, 0);
    const int saved = SavedMoney();
    {
        Child holder({"sqlite3", Db().string()});
        // BEGIN IMMEDIATE takes SQLite's write lock without changing anything. The shell works
        // through its input in order, so once "held" comes back the BEGIN has been carried out and
        // the game can be started against it.
        holder.Send("BEGIN IMMEDIATE; SELECT 'held';\n");
        ASSERT_EQ(holder.ReadLine(), "held");
        SimRun r = Sim({"--seconds", "60", "--autopilot"});
        EXPECT_EQ(r.status, 1) << r.output;
        ASSERT_TRUE(r.report.is_object()) << r.output;
        EXPECT_NE(r.output.find("not saved: another program is using the save file"), std::string::npos) << r.output;
        // Reading "free" means the ROLLBACK has run, so the balance check below does not race with
        // the lock.
        holder.Send("ROLLBACK; SELECT 'free';\n");
        ASSERT_EQ(holder.ReadLine(), "free");
    }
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
        // The record is the same text as kNewRecord, so the value itself gives no reason to
        // refuse; only the columns of the table do.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE settings(key TEXT, kind INTEGER, int_value INTEGER, text_value TEXT);"
                               "INSERT INTO settings VALUES('saveKey', 1, NULL, 'AQIAAAAAAAAAAAAAABkAAAABAAEAAAAAAAAAANX/OLg=')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // Read after sqlite3_close, so the bytes compared later are those of a finished database file.
    const std::string before = ReadFile(Db());
    SimRun sim = Sim({"--seconds", "5", "--autopilot"});
    ProcessResult play = RunProcess({kGame, "play", "--seconds", "1", "--data-dir", Path("data")}, Path("play.txt"),
                                    {"DISPLAY", "WAYLAND_DISPLAY"});
    for (const auto& [status, output] : {std::pair{sim.status, sim.output}, std::pair{play.status, play.output}}) {
        EXPECT_EQ(status, 1) << output;
        EXPECT_NE(output.find("settings.db holds a settings table of another shape (key TEXT, kind INTEGER"), std::string::npos)
            << output;
    }
    EXPECT_TRUE(sim.report.is_null());
    EXPECT_EQ(ReadFile(Db()), before);
    EXPECT_FALSE(std::filesystem::exists(Path("data/analytics.jsonl")));
}

TEST_F(SaveTroubleTest, ASecondGameOnADataDirectoryInUseIsRefusedAndAKilledGameLetsGo) {
    // Another game holds the directory: both commands refuse before opening anything in it.
    std::filesystem::create_directories(Path("data"));
    {
        DataDirectoryLock held(Path("data"));
        SimRun sim = Sim({"--seconds", "5", "--autopilot"});
        ProcessResult play = RunProcess({kGame, "play", "--seconds", "1", "--data-dir", Path("data")}, Path("play.txt"),
                                        {"DISPLAY", "WAYLAND_DISPLAY"});
        // The lock is held by the test process itself, so the refusal has to name the test's own
        // pid.
        const std::string inUse = "data is in use by another running game (process " + std::to_string(getpid()) + ")";
        for (const auto& [status, output] : {std::pair{sim.status, sim.output}, std::pair{play.status, play.output}}) {
            EXPECT_EQ(status, 1) << output;
            EXPECT_NE(output.find(inUse), std::string::npos) << output;
        }
        EXPECT_FALSE(std::filesystem::exists(Db()));
    }

    // A real game holds it, and is killed: the next one starts.
    Child game({kGame, "sim", "--seconds", "86400", "--autopilot", "--data-dir", Path("data")});
    // The newline is part of the comparison, so a partly written id does not pass for the whole
    // one: "12" is not "1234\n". Nor does the id of an earlier holder.
    const std::string pid = std::to_string(game.pid()) + "\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ReadFile(Path("data/") + DataDirectoryLock::kFileName) != pid) {  // it writes its id once it holds the lock
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the game never took the lock";
        std::this_thread::yield();
    }
    SimRun second = Sim({"--seconds", "5", "--autopilot"});
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("(process " + std::to_string(game.pid()) + ")"), std::string::npos) << second.output;
    // SIGKILL leaves the game no chance to tidy up, so the next run starts only if the lock goes
    // with the process and the id left in the lock file counts for nothing.
    game.Kill();
    SimRun after = Sim({"--seconds", "5", "--autopilot"});
    EXPECT_EQ(after.status, 0) << after.output;
}

TEST_F(SaveTroubleTest, ASecondGameReachingTheSaveFileByALinkFromAnotherDirectoryIsRefused) {
    ASSERT_EQ(Sim({"--seconds", "30", "--autopilot"}).status, 0);
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "a hard link" : "a symbolic link");
        const std::string other = hard ? "hard" : "symbolic";
        std::filesystem::create_directories(Path(other));
        // A day of game time keeps this game running for as long as the checks below take; it is
        // ended by Kill, not by reaching its last second.
        Child game({kGame, "sim", "--seconds", "86400", "--autopilot", "--data-dir", Path("data")});
        WaitUntilOpen(Db(), game.pid());
        // Made while the first game runs: a file with two names is refused at start (below).
        if (hard)
            std::filesystem::create_hard_link(Db(), Db(other));
        else
            std::filesystem::create_symlink("../data/settings.db", Db(other));

        // The other directory has a lock file of its own that nobody holds, so the directory lock
        // lets this run through. The refusal has to come from the lock on the save file, which
        // both names share.
        SimRun sim = Sim({"--seconds", "5", "--autopilot"}, other);
        ProcessResult play = Play(other);
        for (const auto& [status, output] : {std::pair{sim.status, sim.output}, std::pair{play.status, play.output}}) {
            EXPECT_EQ(status, 1) << output;
            // The message gives the name the second game was started with, the link, and not the
            // file behind it.
            EXPECT_NE(output.find("STORAGE: the save file " + Db(other).string()), std::string::npos) << output;
            EXPECT_NE(output.find("is in use by another running game (process " + std::to_string(game.pid()) + ")"), std::string::npos)
                << output;
        }
        EXPECT_TRUE(sim.report.is_null());
        EXPECT_FALSE(std::filesystem::exists(Path(other + "/analytics.jsonl")));
        EXPECT_FALSE(std::filesystem::exists(Db(other).string() + "-wal")) << "no log of its own beside the link";
        game.Kill();

        if (hard) {
            // With no game running, neither name plays: each would keep a log of its own.
            for (const std::string& data : {std::string("data"), other}) {
                SimRun refused = Sim({"--seconds", "5", "--autopilot"}, data);
                EXPECT_EQ(refused.status, 1) << refused.output;
                EXPECT_NE(refused.output.find("settings.db (one file with 2 names: hard links) is refused"), std::string::npos)
                    << refused.output;
            }
            // Brings the file back to a single name; SavedMoney() after the loop would be refused
            // while the second one stood.
            std::filesystem::remove(Db(other));
        } else {
            SimRun after = Sim({"--seconds", "5", "--autopilot"}, other);
            EXPECT_EQ(after.status, 0) << after.output;
        }
    }
    EXPECT_EQ(SavedMoney(), SavedMoney("symbolic")) << "one save, whichever way it is reached";
}

TEST_F(SaveTroubleTest, ALockFileThatIsALinkIsRefusedAndWhatItNamesIsUnchanged) {
    std::filesystem::create_directories(Path("data"));
    WriteFile(Path("notes.txt"), "the player's own notes\n");
    // The game writes its process id into the lock file. If it followed this link, that id would
    // overwrite the notes.
    std::filesystem::create_symlink(Path("notes.txt"), Path("data/") + DataDirectoryLock::kFileName);
    SimRun sim = Sim({"--seconds", "5", "--autopilot"});
    ProcessResult play = Play("data");
    for (const auto& [status, output] : {std::pair{sim.status, sim.output}, std::pair{play.status, play.output}}) {
        EXPECT_EQ(status, 1) << output;
        EXPECT_NE(output.find("the lock file " + Path("data/") + DataDirectoryLock::kFileName + " is a symbolic link"), std::string::npos)
            << output;
    }
    EXPECT_EQ(ReadFile(Path("notes.txt")), "the player's own notes\n");
    EXPECT_FALSE(std::filesystem::exists(Db()));
}

TEST_F(SaveTroubleTest, ASaveOnAReadOnlyMediumPlaysOnFromWhatItHoldsAndExitsOneWhenItsSavesAreLost) {
    // This stands in the test body because a skip returns from the function it is written in. It
    // comes before the long runs, so a machine without mount namespaces skips at once.
    REQUIRE_MOUNTS(Path("probe.txt"));
    ASSERT_EQ(Sim({"--seconds", "50", "--autopilot"}).status, 0);
    const int saved = SavedMoney();
    ASSERT_GT(saved, 0);
    // The directory is mounted over itself, read-only, and only the wrapped run sees that. The
    // test process still has the writable one, which is how it can remove the lock file between
    // the passes.
    const std::vector<std::string> readOnly = Mounted("mount --bind -o ro \"$1\" \"$1\"", {Path("data")});
    for (const bool lockFile : {true, false}) {
        SCOPED_TRACE(lockFile ? "with its lock file" : "without a lock file");
        // The second pass has no lock file, and the game cannot create one on a read-only mount;
        // it must start all the same.
        if (!lockFile) std::filesystem::remove(Path("data/") + DataDirectoryLock::kFileName);
        const auto before = Snapshot(Path("data"));

        // A run of zero seconds has no progress to lose, so it warns but exits 0. The 60-second
        // run below loses what it earned and exits 1: the status follows the loss, not the state
        // of the file.
        SimRun start = Sim({"--seconds", "0"}, "data", readOnly);
        EXPECT_EQ(start.status, 0) << "nothing saved, so nothing lost: " << start.output;
        EXPECT_EQ(start.report["money"], saved) << start.output;
        EXPECT_NE(start.output.find("settings.db takes no writes now: the save file is read-only"), std::string::npos) << start.output;

        SimRun r = Sim({"--seconds", "60", "--autopilot"}, "data", readOnly);
        EXPECT_EQ(r.status, 1) << r.output;
        ASSERT_TRUE(r.report.is_object()) << r.output;
        EXPECT_FALSE(r.report["sales"].empty()) << "the game played on";
        EXPECT_NE(r.output.find("tidepaws: progress made since saving stopped is not saved: the save file is read-only"), std::string::npos)
            << r.output;
        EXPECT_EQ(Snapshot(Path("data")), before);
    }
}

TEST_F(SaveTroubleTest, ASaveOnAFullDiskPlaysOnFromWhatItHoldsAndExitsOneWhenItsSavesAreLost) {
    REQUIRE_MOUNTS(Path("probe.txt"));
    ASSERT_EQ(Sim({"--seconds", "50", "--autopilot"}).status, 0);
    const int saved = SavedMoney();
    std::filesystem::create_directories(Path("full"));
    // A small disk of its own holding the save, then filled to the last byte.
    const std::vector<std::string> full =
        Mounted("mount -t tmpfs -o size=256k tmpfs \"$1\" && cp \"$2\" \"$1\"/ && { cat /dev/zero > \"$1\"/fill 2>/dev/null || true; }",
                {Path("full"), Db().string()});

    // Each wrapped run gets a fresh tmpfs that vanishes with its namespace, so this run and the
    // next both start from the same copied save. The copy is made before the filling, which ends
    // when cat runs out of room; "|| true" keeps that expected failure from stopping the chain
    // before the game.
    SimRun start = Sim({"--seconds", "0"}, "full", full);
    EXPECT_EQ(start.status, 0) << start.output;
    EXPECT_EQ(start.report["money"], saved) << start.output;

    SimRun r = Sim({"--seconds", "60", "--autopilot"}, "full", full);
    EXPECT_EQ(r.status, 1) << r.output;
    ASSERT_TRUE(r.report.is_object()) << r.output;
    EXPECT_FALSE(r.report["sales"].empty()) << "the game played on";
    EXPECT_NE(r.output.find("tidepaws: progress made since saving stopped is not saved: the disk is full"), std::string::npos) << r.output;
}

TEST_F(SaveTroubleTest, ARunOnAReadOnlySaveFileLeavesNothingThatKeepsALaterRunFromSaving) {
    // File modes stop only a player who is not root: as root, the runs are those of such a player.
    std::vector<std::string> player;
    // For root, every run is wrapped in setpriv and becomes user 65534 with no extra groups, since
    // root would pass over the file mode. For anyone else the wrapper stays empty.
    if (geteuid() == 0) {
        REQUIRE_TOOL("setpriv");
        player = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    for (const bool shell : {false, true}) {
        SCOPED_TRACE(shell ? "a sqlite3 shell read the read-only file" : "the game ran on the read-only file");
        if (shell) REQUIRE_TOOL("sqlite3");
        const std::string data = shell ? "shell" : "game";
        std::filesystem::create_directories(Path(data));
        if (geteuid() == 0) {
            // Done before the first run, so that the unprivileged player can create files here and
            // owns the save it makes; the owner's mode bits then apply to it.
            for (const std::string& p : {dir, Path(data)}) ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(Sim({"--seconds", "50", "--autopilot"}, data, player).status, 0);
        const std::string saved = ReadFile(Db(data));
        // Only the mode changes here, not the header byte as in MakeReadOnly, so giving the owner
        // write access back later is enough to make the file writable again.
        std::filesystem::permissions(Db(data), std::filesystem::perms::owner_read);

        if (shell) {
            std::vector<std::string> argv = player;
            argv.insert(argv.end(), {"sqlite3", Db(data).string(), "SELECT count(*) FROM settings"});
            ASSERT_EQ(RunProcess(argv, Path("shell.txt")).status, 0) << ReadFile(Path("shell.txt"));
            // An assertion, because without this leftover the later run would prove nothing about
            // coping with it.
            ASSERT_TRUE(std::filesystem::exists(Db(data).string() + "-shm")) << "the shell left its read-only index";
        } else {
            SimRun readOnly = Sim({"--seconds", "60", "--autopilot"}, data, player);
            EXPECT_EQ(readOnly.status, 1) << readOnly.output;
            EXPECT_NE(readOnly.output.find("not saved: the save file is read-only"), std::string::npos) << readOnly.output;
            EXPECT_FALSE(std::filesystem::exists(Db(data).string() + "-wal"));
            EXPECT_FALSE(std::filesystem::exists(Db(data).string() + "-shm"));
        }

        std::filesystem::permissions(Db(data), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        SimRun later = Sim({"--seconds", "60", "--autopilot"}, data, player);
        EXPECT_EQ(later.status, 0) << later.output;
        EXPECT_EQ(later.output.find("not saved"), std::string::npos) << later.output;
        EXPECT_NE(ReadFile(Db(data)), saved) << "the later run's saves are in the file";
    }
}

TEST_F(SaveTroubleTest, ASaveFileDeletedWhileTheGameRunsIsMadeAnewWithEverythingOrItsLossIsReported) {
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "the directory takes a new file" : "the directory takes no new file");
        const std::string data = writable ? "data" : "stuck";
        ASSERT_EQ(Sim({"--seconds", "50", "--autopilot"}, data).status, 0);
        // The record has to differ from a new game's before the file is deleted. Otherwise the
        // same check at the end could not tell a restored save from a fresh one.
        ASSERT_NE(StoredString("saveKey", data), kNewRecord);
        ASSERT_FALSE(StoredString("TutorialDataController", data).empty());

        const std::string out = Path(data + ".txt");
        const pid_t game = StartProcess({kGame, "sim", "--seconds", "86400", "--autopilot", "--data-dir", Path(data)}, out);
        ASSERT_GT(game, 0);
        // Deleting the file any earlier would test something else: a game that starts without a
        // save.
        WaitUntilOpen(Db(data), game);
        std::filesystem::remove(Db(data));
        std::optional<ReadOnly> directory;
        // The directory is locked down only after the removal, since deleting a file needs write
        // access to the directory it is in.
        if (!writable) directory.emplace(std::vector<std::filesystem::path>{Path(data)});
        ASSERT_EQ(kill(game, SIGTERM), 0);
        int wait = 0;
        ASSERT_EQ(waitpid(game, &wait, 0), game);
        // The skip waits until the game has been reaped, so leaving the test here leaves no
        // process behind.
        if (directory && !directory->failure().empty()) GTEST_SKIP() << directory->failure();
        directory.reset();
        const std::string output = ReadFile(out);
        // The game has to handle SIGTERM and exit by itself; being killed by the signal would fail
        // here and give no exit status to check.
        ASSERT_TRUE(WIFEXITED(wait)) << output;

        if (writable) {
            // 143 is 128 + 15, the shell's convention for an end by SIGTERM. In the other pass the
            // lost progress takes precedence and the status is 1.
            EXPECT_EQ(WEXITSTATUS(wait), 143) << "stopped by SIGTERM, nothing lost: " << output;
            EXPECT_NE(output.find(Db(data).string() + " was deleted while the game ran; it is made anew with everything the game had saved"),
                      std::string::npos)
                << output;
            EXPECT_EQ(output.find("not saved"), std::string::npos) << output;
            // What the file held before it was deleted, and what the run saved after.
            EXPECT_NE(StoredString("saveKey", data), kNewRecord);
            EXPECT_FALSE(StoredString("TutorialDataController", data).empty());
            EXPECT_GE(SavedMoney(data), 0);
        } else {
            EXPECT_EQ(WEXITSTATUS(wait), 1) << output;
            EXPECT_NE(output.find("tidepaws: progress made since saving stopped is not saved: the save file was deleted"), std::string::npos)
                << output;
        }
    }
}
