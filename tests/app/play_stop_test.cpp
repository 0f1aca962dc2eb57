// The window game stopped from outside, as a terminal's Ctrl-C or a session's SIGTERM does: it
// ends as when its window closes, with its report written and its database closed cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "run_process.h"

namespace {
const std::vector<std::string> kWindowEnv = {"LIBGL_ALWAYS_SOFTWARE=1", "ASAN_OPTIONS=detect_leaks=0"};

// Starts the game with no end of its own, waits for its window, then sends the signal named by
// $3; the script's status is the game's.
constexpr const char* kStopScript = R"(
"$1" play --data-dir "$2" --report "$2/r.json" &
game=$!
timeout 60 xdotool search --sync --onlyvisible --name '^Tidepaws$' >/dev/null || echo "no game window found"
kill -"$3" "$game"
wait "$game"
)";
}  // namespace

TEST(PlayStop, SigtermAndCtrlCEndTheWindowGameAsAClosedWindow) {
    ASSERT_EQ(access(TIDEPAWS_EXE, X_OK), 0) << TIDEPAWS_EXE << " is not built";
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    for (const auto& [signal, status] : {std::pair<const char*, int>{"TERM", 143}, {"INT", 130}}) {
        SCOPED_TRACE(signal);
        const std::string dir = MakeTempDir();
        ASSERT_FALSE(dir.empty());
        const ProcessResult r = RunProcess(
            // -noreset: a server that resets as its last client leaves signals xvfb-run, which can then
            // fail its own clean-up; the game ends just before xvfb-run does here.
            {kInXvfb, "-s", "-screen 0 1024x1280x24 -noreset", "sh", "-c", kStopScript, "sh", TIDEPAWS_EXE, dir, signal},
            dir + "/out.txt", {}, kWindowEnv);
        EXPECT_EQ(r.status, status) << r.output;
        std::ifstream in(dir + "/r.json");
        const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
        EXPECT_TRUE(report.is_object()) << "no report: " << r.output;
        if (report.is_object()) {
            EXPECT_EQ(report["input"], "window");
            EXPECT_EQ(report["seconds"], -1);
        }
        EXPECT_TRUE(std::filesystem::exists(dir + "/settings.db"));
        EXPECT_FALSE(std::filesystem::exists(dir + "/settings.db-wal")) << "the database was not closed";
        std::filesystem::remove_all(dir);
    }
}
