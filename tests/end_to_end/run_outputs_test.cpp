// What a run writes at its end lands where it was asked to go and nowhere else: never over the
// game's own files, however the path is spelt, and never into a file of the game that took the
// number of a standard descriptor the game was started without.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cctype>

#include "sim_runner.h"

namespace {
// Runs the game with the descriptors in `closed` closed and the others (of 1 and 2) going to
// `output`; its exit status.
int RunWithClosed(const std::vector<std::string>& argv, const std::vector<int>& closed, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {1, 2})
        if (std::find(closed.begin(), closed.end(), fd) == closed.end())
            posix_spawn_file_actions_addopen(&actions, fd, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    for (int fd : closed) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> copy = argv;
    std::vector<char*> args;
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string IntegrityOf(const std::string& db) {
    sqlite3* handle = nullptr;
    std::string result = "(cannot open)";
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &row, nullptr) == SQLITE_OK && sqlite3_step(row) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        else
            result = sqlite3_errmsg(handle);
        sqlite3_finalize(row);
    }
    sqlite3_close(handle);
    return result;
}
}  // namespace

TEST_F(SimTest, AReportOrPictureOnTheGamesOwnFilesIsRefusedAndChangesNothing) {
    WriteFile(Path("in.json"), R"([{"t": 0, "x": 0, "y": 1}])");
    WriteFile(Path("level.json"), ReadFile(std::filesystem::path(TIDEPAWS_SOURCE_DIR) / "assets/levels/harbour.json"));
    ASSERT_EQ(Sim({"--seconds", "0.5"}).status, 0);
    const std::string data = Path("data"), db = data + "/settings.db";
    std::filesystem::create_symlink(db, Path("link.json"));
    std::filesystem::create_hard_link(db, Path("hard.json"));
    std::filesystem::create_symlink(db + "-wal", Path("dangling.json"));  // no log now: where one would be made
    std::filesystem::create_directory_symlink(data, Path("alias"));
    const std::string relative = std::filesystem::relative(db).string();
    const std::string xdg = Path("xdg"), usual = xdg + "/tidepaws";
    ASSERT_EQ(RunProcess({kGame, "sim", "--seconds", "0.5"}, Path("out.txt"), {}, {"XDG_DATA_HOME=" + xdg}).status, 0);
    // Everything a refused run could have hit.
    auto state = [&] {
        std::set<std::string> all = Snapshot(data);
        for (const std::string& f : Snapshot(usual)) all.insert("usual/" + f);
        all.insert("level=" + ReadFile(Path("level.json")));
        all.insert("input=" + ReadFile(Path("in.json")));
        all.insert(std::filesystem::exists(Path("r.json")) ? "a report" : "no report");
        return all;
    };
    const std::set<std::string> before = state();

    struct Case {
        std::vector<std::string> args;
        const char* names;  // what the refusal says the path is
    };
    const std::string sim = "sim", play = "play";
    const Case cases[] = {
        {{sim, "--data-dir", data, "--report", db}, "is the save's database"},
        {{sim, "--data-dir", data, "--report", data + "/../data/./settings.db"}, "is the save's database"},
        {{sim, "--data-dir", data, "--report", relative}, "is the save's database"},
        {{sim, "--data-dir", data, "--report", Path("link.json")}, "is the save's database"},
        {{sim, "--data-dir", data, "--report", Path("hard.json")}, "is the save's database"},
        {{sim, "--data-dir", Path("alias"), "--report", db}, "is the save's database"},
        {{sim, "--data-dir", data, "--report", Path("dangling.json")}, "is the save's write-ahead log"},
        {{sim, "--data-dir", data, "--report", db + "-shm"}, "is the save's shared-memory index"},
        {{sim, "--data-dir", data, "--report", data + "/tidepaws.lock"}, "is the data directory's lock"},
        {{sim, "--data-dir", data, "--report", data + "/analytics.jsonl"}, "is the analytics file"},
        {{sim, "--data-dir", data, "--report", usual + "/settings.db"}, "is the save's database"},  // the usual one, not in use
        {{sim, "--data-dir", data, "--level", Path("level.json"), "--report", Path("level.json")}, "is the level file"},
        {{sim, "--data-dir", data, "--input", Path("in.json"), "--report", Path("in.json")}, "is the input script"},
        {{play, "--data-dir", data, "--screenshot", Path("link.json")}, "is the save's database"},
        {{play, "--screenshot", usual + "/settings.db"}, "is the save's database"},
        {{play, "--report", Path("r.json"), "--screenshot", Path("r.json")}, "is the report"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {kGame};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        if (c.args[0] == sim) argv.insert(argv.end(), {"--seconds", "0.5"});
        const ProcessResult r = RunProcess(argv, Path("out.txt"), {}, {"XDG_DATA_HOME=" + xdg});
        const std::string label = c.args[c.args.size() - 1];
        EXPECT_EQ(r.status, 2) << label << ": " << r.output;
        EXPECT_NE(r.output.find(c.names), std::string::npos) << label << ": " << r.output;
        EXPECT_NE(r.output.find("writing there would destroy it"), std::string::npos) << label << ": " << r.output;
        EXPECT_NE(r.output.find("usage: tidepaws"), std::string::npos) << label << ": " << r.output;
        EXPECT_EQ(state(), before) << label;
    }
    // Printed into the save by the shell (`>>` keeps what the file holds, so that nothing but the
    // game's refusal can tell).
    const ProcessResult printed = RunProcess({"sh", "-c", "\"$0\" sim --seconds 0.5 --data-dir \"$1\" >> \"$1/settings.db\"", kGame, data},
                                             Path("out.txt"), {}, {"XDG_DATA_HOME=" + xdg});
    EXPECT_EQ(printed.status, 2) << printed.output;
    EXPECT_NE(printed.output.find("the standard output is the save's database"), std::string::npos) << printed.output;
    EXPECT_EQ(state(), before);
    // The save still opens and plays on, once it has one name again (a save file with two names
    // is refused at start: each name would keep a log of its own).
    std::filesystem::remove(Path("hard.json"));
    EXPECT_EQ(Sim({"--seconds", "0.5"}).status, 0);
    EXPECT_EQ(IntegrityOf(db), "ok");
}

// Started with standard output (or all three standard descriptors) closed, the game's own files
// do not take their numbers: the report is not printed, which fails the run as a closed output
// fails any program, and the lock file, the save and the report file are as they should be.
TEST_F(SimTest, ClosedStandardDescriptorsLeaveTheLockAndTheSaveAlone) {
    const std::vector<std::vector<int>> closed = {{1}, {0, 1, 2}};
    for (const std::vector<int>& fds : closed) {
        SCOPED_TRACE(fds.size());
        const std::string data = Path("data-" + std::to_string(fds.size())), report = data + ".json";
        const int status =
            RunWithClosed({kGame, "sim", "--autopilot", "--seconds", "6", "--data-dir", data, "--report", report}, fds, Path("out.txt"));
        EXPECT_EQ(status, 1) << ReadFile(Path("out.txt"));
        if (fds.size() == 1) {
            EXPECT_NE(ReadFile(Path("out.txt")).find("cannot write the report to the standard output"), std::string::npos);
        }
        const std::string lock = ReadFile(data + "/tidepaws.lock");
        EXPECT_TRUE(!lock.empty() && lock.size() < 16 && std::all_of(lock.begin(), lock.end(), [](char c) {
                        return std::isdigit(static_cast<unsigned char>(c)) || c == '\n';
                    })) << "the lock file holds: " << lock.substr(0, 200);
        EXPECT_EQ(IntegrityOf(data + "/settings.db"), "ok");
        const auto written = nlohmann::ordered_json::parse(ReadFile(report), nullptr, false);
        ASSERT_TRUE(written.is_object());
        EXPECT_EQ(written["frames"], 360);
        EXPECT_FALSE(StoredString("saveKey", "data-" + std::to_string(fds.size())).empty()) << "the cat's purchase was saved";
        // The next game on the directory starts as on any other.
        EXPECT_EQ(Sim({"--seconds", "0.5"}, "data-" + std::to_string(fds.size())).status, 0);
    }
}

TEST_F(SimTest, AReportToAPipeNoOneReadsFailsTheRunAtOnce) {
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    const ProcessResult r = RunProcess({kGame, "sim", "--seconds", "0.5", "--data-dir", Path("data"), "--report", Path("pipe")}, Path("out.txt"));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot write the report to " + Path("pipe") + ": it is a pipe that no one reads"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"frames\": 30"), std::string::npos) << "printed all the same: " << r.output;
}
