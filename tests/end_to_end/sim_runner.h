#pragma once
// Runs the built game binary's `sim` command in a temporary folder of its own, with a fresh data
// directory, and reads back what it printed, reported and left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_process.h"
#include "platform/storage/sqlite_stored_settings.h"

#ifndef TIDEPAWS_EXE
#error "tests/end_to_end run the game binary: the build names it in TIDEPAWS_EXE"
#endif
inline constexpr const char* kGame = TIDEPAWS_EXE;

struct SimRun {
    int status = -1;
    std::string output;      // stdout and stderr together
    nlohmann::ordered_json report;  // from --report; null when none was written
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

/// Every file below `dir` with its size and contents, to tell whether a run touched it.
inline std::set<std::string> Snapshot(const std::filesystem::path& dir) {
    std::set<std::string> out;
    if (!std::filesystem::exists(dir)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        out.insert(e.path().lexically_relative(dir).string() + (e.is_regular_file() ? "=" + ReadFile(e.path()) : "/"));
    return out;
}

/// The report without its wall-clock figures.
inline nlohmann::ordered_json WithoutPerf(nlohmann::ordered_json report) {
    if (report.is_object()) report.erase("perf");
    return report;
}

class SimTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(access(kGame, X_OK), 0) << kGame << " is not built";
        dir = MakeTempDir();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    /// `tidepaws sim ARGS --report <tmp>` with the data directory `data` (below the temporary
    /// folder) unless ARGS names one; run by `wrapper` (a program and its arguments, which runs the
    /// game's argument vector after them) when one is given.
    SimRun Sim(const std::vector<std::string>& args, const std::string& data = "data", const std::vector<std::string>& wrapper = {}) {
        const std::string reportFile = dir + "/report-" + std::to_string(++runs) + ".json";
        std::vector<std::string> argv = wrapper;
        argv.insert(argv.end(), {kGame, "sim"});
        argv.insert(argv.end(), args.begin(), args.end());
        argv.insert(argv.end(), {"--report", reportFile});
        if (!data.empty()) argv.insert(argv.end(), {"--data-dir", dir + "/" + data});
        SimRun r;
        ProcessResult p = RunProcess(argv, dir + "/out.txt");
        r.status = p.status;
        r.output = p.output;
        if (std::filesystem::exists(reportFile)) r.report = nlohmann::ordered_json::parse(ReadFile(reportFile), nullptr, false);
        return r;
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    /// What the stored settings of the data directory `data` hold under `key` ("" when nothing).
    std::string StoredString(const std::string& key, const std::string& data = "data") const {
        return SqliteStoredSettings(Path(data) + "/" + SqliteStoredSettings::kFileName).GetString(key, "");
    }

    std::string dir;
    int runs = 0;
};
