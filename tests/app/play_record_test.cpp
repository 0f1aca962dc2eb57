// A tester's session in the real window, under a virtual display: a walk to the boat by a mouse
// drag, the boarding, a sail by the keys through the shallows' fish, a click on the settings gear,
// all recorded with --record; the recording, replayed headless with `tidepaws sim --input`, plays
// the same game: the same report but for what docs/report.md names as the shell's.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "run_process.h"

namespace {
const std::vector<std::string> kWindowEnv = {"LIBGL_ALWAYS_SOFTWARE=1", "ASAN_OPTIONS=detect_leaks=0"};

// The game's frames follow the wall clock, so the player's timing is the script's: the drag walks
// up the pier until its end stops the character (past the boarding ring), S steps back onto the
// ring, and standing there boards. Aboard, W and D sail north-east into the shallows and on, then
// the gear at the top left is clicked. Whatever the machine's speed made of it, the recording
// holds it as it happened.
constexpr const char* kSessionScript = R"(
"$1" play --seconds 22 --data-dir "$2/data" --report "$2/played.json" --record "$2/rec.json" &
game=$!
win=$(xdotool search --sync --onlyvisible --name '^Tidepaws$' | head -n 1)
tries=0
until grep -q 'Current screen size is 540x960' "$2/out.txt" || [ $tries -ge 300 ]; do
  sleep 0.1; tries=$((tries + 1))
done
if [ -n "$win" ]; then
  sleep 0.5
  xdotool mousemove --window "$win" 270 600 sleep 0.2 mousedown 1 sleep 0.1 mousemove --window "$win" 285 540 sleep 0.1 \
          mousemove --window "$win" 300 480 sleep 2.5 mouseup 1
  xdotool keydown s sleep 0.3 keyup s
  sleep 6
  xdotool keydown w keydown d sleep 2.5 keyup d sleep 2 keydown a sleep 1.5 keyup a sleep 1.5 keyup w
  xdotool mousemove --window "$win" 40 40 click 1
else
  echo "no game window found"
fi
wait "$game"
)";

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

nlohmann::json WithoutShellFields(nlohmann::json report) {
    for (const char* key : {"input", "autopilot", "dt", "seconds", "perf"}) report.erase(key);
    return report;
}
}  // namespace

TEST(PlayRecord, AWindowSessionRecordedReplaysHeadlessToTheSameReport) {
    ASSERT_EQ(access(TIDEPAWS_EXE, X_OK), 0) << TIDEPAWS_EXE << " is not built";
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    const std::string dir = MakeTempDir();
    ASSERT_FALSE(dir.empty());

    ProcessResult played = RunProcess({kInXvfb, "-s", "-screen 0 1024x1280x24", "sh", "-c", kSessionScript, "sh", TIDEPAWS_EXE, dir},
                                      dir + "/out.txt", {}, kWindowEnv);
    ASSERT_EQ(played.status, 0) << played.output;
    const nlohmann::json report = ReadJson(dir + "/played.json");
    const nlohmann::json recording = ReadJson(dir + "/rec.json");
    ASSERT_TRUE(report.is_object()) << played.output;
    ASSERT_TRUE(recording.is_object()) << played.output;

    // The session did what a tester did: walked, boarded, caught, clicked the gear.
    EXPECT_EQ(report["input"], "window");
    EXPECT_EQ(report["sounds"]["pad_complete"], 1) << "stood on the boarding ring to the end: " << report.dump();
    EXPECT_TRUE(report["player"]["aboard"]) << report["player"].dump();
    EXPECT_GT(report["fishCaught"]["boat"].get<int>(), 0) << report.dump();
    EXPECT_EQ(report["sounds"]["click"], 1);
    ASSERT_EQ(recording["taps"].size(), 1u) << recording["taps"].dump();
    EXPECT_EQ(recording["taps"][0]["button"], "SettingsButton");
    EXPECT_EQ(recording["screen"][0]["width"], 540);
    EXPECT_EQ(recording["frames"].size(), report["frames"].get<size_t>());

    ProcessResult replayed = RunProcess({TIDEPAWS_EXE, "sim", "--input", dir + "/rec.json", "--report", dir + "/replayed.json"},
                                        dir + "/sim.txt");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    const nlohmann::json again = ReadJson(dir + "/replayed.json");
    EXPECT_EQ(again["input"], "replay");
    EXPECT_EQ(WithoutShellFields(again).dump(2), WithoutShellFields(report).dump(2));
    std::filesystem::remove_all(dir);
}
