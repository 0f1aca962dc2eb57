// Runs the real game binary: a screenshot under a virtual display, and the command line's
// answers when something is off.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "run_process.h"

namespace {
// The GL driver is unloaded when the window system shuts down, so leak reports from a sanitizer
// build point into a module that no longer exists and cannot be told apart from ours; the runs that
// open a window therefore skip the leak check (the scene code is leak-checked by the unit tests).
const std::vector<std::string> kWindowEnv = {"LIBGL_ALWAYS_SOFTWARE=1", "ASAN_OPTIONS=detect_leaks=0"};

struct PlayBinaryTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(access(TIDEPAWS_EXE, X_OK), 0) << TIDEPAWS_EXE << " is not built";
        dir = MakeTempDir();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    std::string dir;
};

// Counts pixels by the colour family they belong to.
struct Palette {
    long water = 0, grass = 0, sand = 0, red = 0, white = 0;
    long shirt = 0, hull = 0;  // the player's orange shirt, the boat's red hull
    std::set<int> distinct;  // colours quantised to 4 bits per channel
};

Palette Classify(const unsigned char* px, int n) {
    Palette p;
    for (int i = 0; i < n; ++i) {
        int r = px[i * 4], g = px[i * 4 + 1], b = px[i * 4 + 2];
        if (b > r + 60 && b > g + 10) ++p.water;
        else if (g > r + 30 && g > b + 40) ++p.grass;
        else if (r > 200 && g > 170 && b < 180 && r > b + 50) ++p.sand;
        else if (r > g + 80 && r > b + 80) ++p.red;
        if (r > 200 && r - g > 95 && g >= 70 && g <= 140 && b < 110 && g > b + 15) ++p.shirt;
        else if (r > 150 && g < 90 && b < 90 && std::abs(g - b) < 30) ++p.hull;
        else if (r > 225 && g > 225 && b > 225) ++p.white;
        p.distinct.insert((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
    }
    return p;
}
// Pixels inside the money panel at 540 x 960 (the level puts it at the top right: 340 x 108 at
// 36, 44 from the corner of a 1080 x 1920 layout, so half that here) that are as dark as a world
// label's pill seen through the panel. The panel over the sea is a clear mid blue; its coin and
// digits are left out.
long LabelPixelsUnderTheMoneyPanel(const unsigned char* px, int width) {
    long dark = 0;
    for (int y = 24; y < 74; ++y)
        for (int x = 354; x < 520; ++x) {
            const unsigned char* c = px + (static_cast<size_t>(y) * width + x) * 4;
            const int r = c[0], g = c[1], b = c[2];
            const bool coin = r > 150 && g > 150 && b < 120, digit = r > 200 && g > 200 && b > 200;
            if (!coin && !digit && g < 85) ++dark;
        }
    return dark;
}
// The draw calls of a screenshot's last frame, as the run reports them (-1: not reported).
int DrawCalls(const std::string& output) {
    std::smatch m;
    if (!std::regex_search(output, m, std::regex("(\\d+) draw calls"))) {
        ADD_FAILURE() << "no draw count in: " << output;
        return -1;
    }
    return std::stoi(m[1]);
}
constexpr int kDrawCallBudget = 40;
}  // namespace

TEST_F(PlayBinaryTest, ScreenshotIsARealPictureOfTheHarbour) {
    REQUIRE_TOOL("Xvfb");
    const std::string shot = dir + "/shot.png";
    ProcessResult r = RunProcess({kInXvfb, "-s", "-screen 0 1024x1280x24", TIDEPAWS_EXE, "play", "--screenshot", shot,
                                  "--seconds", "2"},
                                 dir + "/out.txt", {}, kWindowEnv);
    ASSERT_EQ(r.status, 0) << r.output;

    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(px, nullptr) << "not a readable PNG: " << r.output;
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    Palette p = Classify(px, w * h);
    const long labelPixels = LabelPixelsUnderTheMoneyPanel(px, w);
    stbi_image_free(px);
    const long total = static_cast<long>(w) * h;
    EXPECT_GT(p.water, total / 5) << "water";
    EXPECT_GT(p.grass, total / 20) << "land";
    EXPECT_GT(p.sand, total / 100) << "beach";
    EXPECT_GT(p.red, total / 1000) << "boat and lighthouse";
    EXPECT_GT(p.shirt, 100) << "the player";
    EXPECT_GT(p.hull, 300) << "the boat";
    EXPECT_GT(p.white, 50) << "rims and HUD text";
    EXPECT_GT(p.distinct.size(), 100u) << "shaded, not flat fills";
    // Two seconds in, the reef's fish swim right under the money panel: their labels keep out of it.
    EXPECT_LT(labelPixels, 60) << "world labels show through the money panel";

    // The frame stays within the draw-call budget whatever the object count.
    EXPECT_LE(DrawCalls(r.output), kDrawCallBudget);
}

// play and sim differ only in their shell: a screenshot of the autopilot's run (fixed 1/60 s
// frames) and a sim of the same frames play the same game to the same end.
TEST_F(PlayBinaryTest, AScreenshotOfTheAutopilotPlaysTheSameGameAsSim) {
    REQUIRE_TOOL("Xvfb");
    const std::string shot = dir + "/shot.png";
    ProcessResult play = RunProcess({kInXvfb, "-s", "-screen 0 1024x1280x24", TIDEPAWS_EXE, "play", "--autopilot", "--seconds",
                                     "48", "--screenshot", shot, "--report", dir + "/play.json"},
                                    dir + "/out.txt", {}, kWindowEnv);
    ASSERT_EQ(play.status, 0) << play.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    ProcessResult sim = RunProcess({TIDEPAWS_EXE, "sim", "--autopilot", "--seconds", "48", "--dt", "0.016666668", "--data-dir",
                                    dir + "/data", "--report", dir + "/sim.json"},
                                   dir + "/out.txt");
    ASSERT_EQ(sim.status, 0) << sim.output;

    auto game = [](const std::string& file) {
        std::ifstream in(file);
        nlohmann::ordered_json r = nlohmann::ordered_json::parse(in, nullptr, false);
        // What the shells do differently: the frame time they were given and the wall clock. (The
        // desktop has no haptic device, so its pulses are counted as the sim's are.)
        if (r.is_object())
            for (const char* key : {"dt", "perf"}) r.erase(key);
        return r;
    };
    const nlohmann::ordered_json fromPlay = game(dir + "/play.json"), fromSim = game(dir + "/sim.json");
    ASSERT_TRUE(fromPlay.is_object()) << play.output;
    EXPECT_EQ(fromPlay["input"], "autopilot");
    EXPECT_EQ(fromPlay["frames"], 2880);
    EXPECT_FALSE(fromPlay["sales"].empty()) << fromPlay.dump(2);
    // The window's new player is taken through the tutorial: by now bought, fished, sold, and
    // pointed back at the cat's pad for its upgrade.
    EXPECT_EQ(fromPlay["tutorialNodes"], nlohmann::json::array({"FirstAnimal", "FirstCatch", "FirstSale"})) << fromPlay.dump(2);
    EXPECT_EQ(fromPlay["questTarget"], "catPad");
    EXPECT_EQ(fromPlay.dump(2), fromSim.dump(2));
}

// The autopilot's first sale (the tutorial's, after its first catch) is credited at about 24.3 s; a
// moment later its coins are on their way from the shop to the money panel, drawn in the panel
// coin's own gold.
TEST_F(PlayBinaryTest, ASaleSendsItsCoinsToTheMoneyPanel) {
    REQUIRE_TOOL("Xvfb");
    const std::string shot = dir + "/sale.png";
    ProcessResult r = RunProcess({kInXvfb, "-s", "-screen 0 1024x1280x24", TIDEPAWS_EXE, "play", "--autopilot", "--seconds",
                                  "24.6", "--screenshot", shot, "--report", dir + "/r.json"},
                                 dir + "/out.txt", {}, kWindowEnv);
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(dir + "/r.json");
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.output;
    ASSERT_EQ(report["sales"].size(), 1u) << report["sales"].dump();
    ASSERT_GT(report["sales"][0]["time"].get<double>(), 24.6 - 1.0) << "the sale is too long ago to show";

    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(px, nullptr) << r.output;
    long gold = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x >= 352 && y < 76) continue;  // the money panel's own coin
            const unsigned char* c = px + (static_cast<size_t>(y) * w + x) * 4;
            gold += std::abs(c[0] - 255) <= 3 && std::abs(c[1] - 204) <= 3 && std::abs(c[2] - 38) <= 3;
        }
    stbi_image_free(px);
    EXPECT_GT(gold, 300) << "no coins on their way";
    // A busy frame: the cat ashore, the sold fish, the coins and the "+N" over the shop.
    EXPECT_LE(DrawCalls(r.output), kDrawCallBudget);
}

// A save the game cannot read: the window says so on screen, in its notice's deep violet panel,
// and the notice goes after ten seconds. A good save shows none.
TEST_F(PlayBinaryTest, ADamagedSaveIsToldOnScreenForAWhile) {
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("sqlite3");
    auto noticePixels = [&](const std::string& data, const char* seconds) {
        const std::string shot = dir + "/" + data + "-" + seconds + ".png";
        ProcessResult r = RunProcess({kInXvfb, "-s", "-screen 0 1024x1280x24", TIDEPAWS_EXE, "play", "--screenshot", shot,
                                      "--seconds", seconds, "--data-dir", dir + "/" + data},
                                     dir + "/out.txt", {}, kWindowEnv);
        EXPECT_EQ(r.status, 0) << r.output;
        int w = 0, h = 0, channels = 0;
        unsigned char* px = stbi_load(shot.c_str(), &w, &h, &channels, 4);
        if (!px) {
            ADD_FAILURE() << "no screenshot: " << r.output;
            return -1L;
        }
        long violet = 0;
        for (int i = 0; i < w * h; ++i)
            violet += std::abs(px[i * 4] - 41) <= 3 && std::abs(px[i * 4 + 1] - 26) <= 3 && std::abs(px[i * 4 + 2] - 82) <= 3;
        stbi_image_free(px);
        return violet;
    };
    std::filesystem::create_directories(dir + "/damaged");
    ProcessResult made = RunProcess({"sqlite3", dir + "/damaged/settings.db",
                                     "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, "
                                     "text_value TEXT); INSERT INTO settings VALUES('saveKey', 1, NULL, 'not a record')"},
                                    dir + "/out.txt");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_GT(noticePixels("damaged", "2"), 5000) << "the notice is on screen";
    EXPECT_LT(noticePixels("fresh", "2"), 50) << "a new player's first start has nothing to tell";
    EXPECT_LT(noticePixels("damaged", "11"), 50) << "the notice has gone (the record saved meanwhile is good)";
}

TEST_F(PlayBinaryTest, CustomSizeAndOneFrameWithoutSeconds) {
    REQUIRE_TOOL("Xvfb");
    const std::string shot = dir + "/small.png";
    ProcessResult r = RunProcess({kInXvfb, "-s", "-screen 0 1024x1280x24", TIDEPAWS_EXE, "play", "--size=200x300",
                                  "--screenshot", shot},
                                 dir + "/out.txt", {}, kWindowEnv);
    ASSERT_EQ(r.status, 0) << r.output;
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info(shot.c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 300);
    EXPECT_NE(r.output.find("1 frames"), std::string::npos) << r.output;
}

// A picture that cannot be written whole fails the run with the reason, and leaves no cut-short
// file behind: on a full device, and on a disk that fills part-way (a file size limit stands in for
// it, with SIGXFSZ ignored so that the write fails instead of ending the game).
TEST_F(PlayBinaryTest, AScreenshotThatCannotBeWrittenWholeFailsAndLeavesNoPartOfIt) {
    REQUIRE_TOOL("Xvfb");
    const std::string shot = dir + "/shot.png";
    ProcessResult full = RunProcess({kInXvfb, "-s", "-screen 0 1024x1280x24", TIDEPAWS_EXE, "play", "--screenshot", "/dev/full"},
                                    dir + "/out.txt", {}, kWindowEnv);
    EXPECT_EQ(full.status, 1) << full.output;
    EXPECT_NE(full.output.find("cannot write the screenshot to /dev/full: No space left on device"), std::string::npos) << full.output;
    EXPECT_EQ(full.output.find("wrote"), std::string::npos) << full.output;

    std::ofstream(shot, std::ios::binary) << "yesterday's picture";
    // 64 blocks of 512 bytes: far less than the picture.
    ProcessResult cut = RunProcess({kInXvfb, "-s", "-screen 0 1024x1280x24", "sh", "-c",
                                    "trap '' XFSZ; ulimit -f 64 && exec \"$0\" play --screenshot \"$1\"", TIDEPAWS_EXE, shot},
                                   dir + "/out.txt", {}, kWindowEnv);
    EXPECT_EQ(cut.status, 1) << cut.output;
    EXPECT_NE(cut.output.find("cannot write the screenshot to " + shot + ": File too large"), std::string::npos) << cut.output;
    EXPECT_FALSE(std::filesystem::exists(shot)) << "a cut-short picture was left";
}

TEST_F(PlayBinaryTest, WithoutADisplayItSaysSoInOneLine) {
    ProcessResult r = RunProcess({TIDEPAWS_EXE, "play", "--seconds", "1"}, dir + "/out.txt", {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

TEST_F(PlayBinaryTest, BadCommandLinesPrintUsageAndExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {TIDEPAWS_EXE, "play", "--fullscreen"},
        {TIDEPAWS_EXE, "play", "--seconds"},
        {TIDEPAWS_EXE, "play", "--seconds", "-1"},
        {TIDEPAWS_EXE, "fly"},
        {TIDEPAWS_EXE},
    };
    for (const auto& argv : cases) {
        ProcessResult r = RunProcess(argv, dir + "/out.txt", {"DISPLAY", "WAYLAND_DISPLAY"});
        EXPECT_EQ(r.status, 2) << argv.back() << ": " << r.output;
        EXPECT_NE(r.output.find("usage: tidepaws play"), std::string::npos) << r.output;
    }
    ProcessResult help = RunProcess({TIDEPAWS_EXE, "--help"}, dir + "/out.txt");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--screenshot"), std::string::npos);
}
