// Ctrl-C and SIGTERM sent to a real `tidepaws sim` process: the run stops as at its end, with the
// report printed and written, the database closed cleanly, and a status that says which signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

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
