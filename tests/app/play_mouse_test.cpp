// Plays the real window game the way a new player does, under a virtual display: a mouse drag on
// the window is the on-screen stick, and the character walks where it points; a window resized
// has its views fitted to its new shape.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "run_process.h"

namespace {
// As for the screenshot runs: software GL, and no leak check in a process that loads the GL driver.
const std::vector<std::string> kWindowEnv = {"LIBGL_ALWAYS_SOFTWARE=1", "ASAN_OPTIONS=detect_leaks=0"};

// Starts the game, then drags from the middle of the window 120 px towards its top, holds, and
// lets go; the script's status is the game's. The game runs its frames in real time here, so the
// pauses leave a slow machine time to open the window and take the events; the game's own 8 s
// outlast the drag (about 5 s after start) with room to spare.
constexpr const char* kDragScript = R"(
"$1" play --seconds 8 --data-dir "$2" --report "$2/r.json" &
game=$!
sleep 2
win=$(xdotool search --sync --onlyvisible --name '^Tidepaws$' | head -n 1)
if [ -n "$win" ]; then
  xdotool mousemove --window "$win" 270 480 sleep 0.3 mousedown 1 sleep 0.3 \
          mousemove --window "$win" 270 420 sleep 0.2 mousemove --window "$win" 270 360 sleep 2 mouseup 1
else
  echo "no game window found"
fi
wait "$game"
)";

// Starts the game, then makes its window taller, as a phone of another shape would be. The resize
// waits for the first fit to be logged (the log goes to $2/out.txt unbuffered): on a loaded machine
// the window can be up well before the game has fitted its views to it.
constexpr const char* kResizeScript = R"(
"$1" play --seconds 8 --data-dir "$2" &
game=$!
win=$(xdotool search --sync --onlyvisible --name '^Tidepaws$' | head -n 1)
tries=0
until grep -q 'Current screen size is 540x960' "$2/out.txt" || [ $tries -ge 300 ]; do
  sleep 0.1; tries=$((tries + 1))
done
if [ -n "$win" ]; then
  xdotool windowsize "$win" 540 1170
else
  echo "no game window found"
fi
wait "$game"
)";

struct PlayWithTheMouse : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(access(TIDEPAWS_EXE, X_OK), 0) << TIDEPAWS_EXE << " is not built";
        REQUIRE_TOOL("Xvfb");
        REQUIRE_TOOL("xdotool");
        dir = MakeTempDir();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    /// Runs `script` with the game's path as $1 and the data directory as $2 on a virtual display.
    ProcessResult Run(const char* script) const {
        return RunProcess({kInXvfb, "-s", "-screen 0 1024x1280x24", "sh", "-c", script, "sh", TIDEPAWS_EXE, dir}, dir + "/out.txt",
                          {}, kWindowEnv);
    }
    std::string dir;
};
}  // namespace

TEST_F(PlayWithTheMouse, DraggingUpWalksThePlayerForwardOnLand) {
    ProcessResult r = Run(kDragScript);
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(dir + "/r.json");
    ASSERT_TRUE(in) << "no report: " << r.output;
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << r.output;

    EXPECT_EQ(report["input"], "window");
    EXPECT_GT(report["frames"].get<long long>(), 0);
    const nlohmann::json& player = report["player"];
    ASSERT_TRUE(player.is_object()) << report.dump(2);
    ASSERT_TRUE(player["position"].is_array()) << player.dump();
    const float x = player["position"][0], y = player["position"][1], z = player["position"][2];
    // The harbour starts the player at (1.5, 0.5, -3) on the beach; up on screen is +z with the walk
    // camera, and the quay's front edge (z 0.2) stops the walk before the water.
    EXPECT_GT(z, -3.0f + 1.5f) << player.dump();
    EXPECT_LT(z, 0.2f) << player.dump();
    EXPECT_NEAR(x, 1.5f, 0.5f) << "the drag was straight up: " << player.dump();
    EXPECT_NEAR(y, 0.5f, 0.3f) << player.dump();
    EXPECT_EQ(player["aboard"], false);
    const std::string state = player["state"].is_string() ? player["state"].get<std::string>() : "";
    EXPECT_TRUE(state == "PlayerIdleState" || state == "PlayerWalkState") << player.dump();
}

TEST_F(PlayWithTheMouse, ResizingTheWindowFitsTheViewsToItsNewShape) {
    ProcessResult r = Run(kResizeScript);
    ASSERT_EQ(r.status, 0) << r.output;
    // The camera installer says what it fitted to: first the window as opened, then as resized.
    const size_t opened = r.output.find("Current screen size is 540x960. Aspect ratio is 0.5625");
    const size_t resized = r.output.find("Current screen size is 540x1170. Aspect ratio is 0.46153846");
    EXPECT_NE(opened, std::string::npos) << r.output;
    EXPECT_NE(resized, std::string::npos) << r.output;
    EXPECT_LT(opened, resized) << r.output;
}
