// Ctrl-C and SIGTERM sent to a real `tidepaws sim` process: the run stops as at its end, with the
// report printed and written, the database closed cleanly, and a status that says which signal;
// before the save is open and after it is closed, the game ends at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "sim_runner.h"

namespace {
// The first column of the first row `sql` gives on the database at `file`, read only; empty when
// there is no such row (or no database yet).
std::string Query(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (std::filesystem::exists(file) && sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &row, nullptr) == SQLITE_OK && sqlite3_step(row) == SQLITE_ROW && sqlite3_column_text(row, 0))
            result = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return result;
}
}  // namespace

TEST_F(SimTest, CtrlCAndSigtermStopARunWithItsReportAndACleanSave) {
    const std::pair<int, int> cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const auto& [signal, status] : cases) {
        SCOPED_TRACE(signal);
        const std::string data = Path("data-" + std::to_string(signal)), report = Path("report-" + std::to_string(signal) + ".json");
        const pid_t game = StartProcess({kGame, "sim", "--autopilot", "--seconds", "86400", "--data-dir", data, "--report", report},
                                        Path("out.txt"));
        ASSERT_GT(game, 0);
        // Once the game has saved, it is well into its day of play.
        const std::string db = data + "/settings.db";
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Query(db, "SELECT key FROM settings WHERE key = 'saveKey'").empty() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(kill(game, signal), 0);
        int wait = 0;
        ASSERT_EQ(waitpid(game, &wait, 0), game);
        const std::string output = ReadFile(Path("out.txt"));
        ASSERT_TRUE(WIFEXITED(wait)) << "ended by the signal itself: " << output;
        EXPECT_EQ(WEXITSTATUS(wait), status) << output;

        const auto written = nlohmann::ordered_json::parse(ReadFile(report), nullptr, false);
        ASSERT_TRUE(written.is_object()) << output;
        EXPECT_GT(written["frames"].get<long long>(), 0);
        EXPECT_LT(written["frames"].get<long long>(), 5184000) << "stopped early";
        EXPECT_NE(output.find(written.dump(2)), std::string::npos) << "printed as written";
        EXPECT_FALSE(std::filesystem::exists(db + "-wal")) << "the log was folded back: the database was closed";
        EXPECT_EQ(Query(db, "PRAGMA integrity_check"), "ok");
    }
}

// A signal that comes while the level is being read ends the game at once with its status, before
// anything is written. It is sent before the game starts, held blocked until the game installs its
// handlers (a pending signal survives exec): the game answers it even so, at its first moment.
TEST_F(SimTest, ASignalWhileTheLevelLoadsEndsTheGameAtOnceWritingNothing) {
    const std::pair<int, int> cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const auto& [signal, status] : cases) {
        SCOPED_TRACE(signal);
        const std::string data = Path("data"), report = Path("report.json");
        const std::string output = Path("out.txt");
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            sigset_t held;
            sigemptyset(&held);
            sigaddset(&held, signal);
            sigprocmask(SIG_BLOCK, &held, nullptr);
            raise(signal);
            const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(out, 2);
            execl(kGame, kGame, "sim", "--autopilot", "--seconds", "60", "--data-dir", data.c_str(), "--report", report.c_str(), nullptr);
            _exit(127);
        }
        int wait = 0;
        ASSERT_EQ(waitpid(game, &wait, 0), game);
        ASSERT_TRUE(WIFEXITED(wait)) << "ended by the signal itself: " << ReadFile(output);
        EXPECT_EQ(WEXITSTATUS(wait), status) << ReadFile(output);
        EXPECT_FALSE(std::filesystem::exists(data)) << "the data directory was opened";
        EXPECT_FALSE(std::filesystem::exists(report));
    }
}

// With its standard output a pipe that no one reads, the game blocks on printing its report. By then
// it has closed its save and let go of the data directory, so another game can start there, and a
// SIGTERM still ends it, with its status.
TEST_F(SimTest, AReportNoOneReadsHoldsNothingAndASignalStillEndsTheGame) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // Full before the game writes a byte.
    ASSERT_EQ(fcntl(pipe[1], F_SETFL, O_NONBLOCK), 0);
    const std::string chunk(4096, 'x');
    while (write(pipe[1], chunk.data(), chunk.size()) > 0) {
    }
    ASSERT_EQ(fcntl(pipe[1], F_SETFL, 0), 0);

    const std::string data = Path("data"), db = data + "/settings.db", report = Path("report.json");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, Path("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    std::vector<std::string> argv = {kGame, "sim", "--autopilot", "--seconds", "8", "--data-dir", data, "--report", report};
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t game = 0;
    ASSERT_EQ(posix_spawn(&game, kGame, &actions, nullptr, args.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);

    // The report file is written once the save is closed, before the report is printed; the save is
    // not asked while the game may still have it open.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto lockIsFree = [&] {
        const int fd = open((data + "/tidepaws.lock").c_str(), O_RDWR | O_CLOEXEC);
        const bool free = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0) close(fd);
        return free;
    };
    nlohmann::ordered_json written;
    while (!(written = nlohmann::ordered_json::parse(ReadFile(report), nullptr, false)).is_object() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(written.is_object()) << ReadFile(Path("err.txt"));
    int wait = 0;
    ASSERT_EQ(waitpid(game, &wait, WNOHANG), 0) << "the game did not wait on the pipe: " << ReadFile(Path("err.txt"));
    ASSERT_TRUE(lockIsFree()) << "the game still holds the data directory";

    EXPECT_FALSE(std::filesystem::exists(db + "-wal")) << "the save was closed";
    EXPECT_FALSE(Query(db, "SELECT key FROM settings WHERE key = 'saveKey'").empty()) << "the cat's purchase was saved";
    EXPECT_EQ(Query(db, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(written["frames"], 480);
    EXPECT_EQ(Sim({"--seconds", "0.5"}).status, 0) << "another game on the directory";

    ASSERT_EQ(kill(game, SIGTERM), 0);
    ASSERT_EQ(waitpid(game, &wait, 0), game);
    close(pipe[0]);
    ASSERT_TRUE(WIFEXITED(wait)) << "ended by the signal itself: " << ReadFile(Path("err.txt"));
    EXPECT_EQ(WEXITSTATUS(wait), 143) << ReadFile(Path("err.txt"));
}
