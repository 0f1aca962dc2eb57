// The window-free pieces of the front end: command line, overlay lines, font text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/flags.h"
#include "app/render/debug_overlay.h"
#include "app/render/hud_font.h"

// Exercises the front end's parsing and text helpers directly, with no window or running game.
// Each command line goes through ParsePlayOptions into a PlayOptions plus an error string, and the
// two must agree: a refusal carries a message, a success leaves it empty. The other tests cover
// the overlay's bounded line store and the HUD font, from decoding UTF-8 to measuring text with a
// loaded face.
TEST(CommandLine, ReadsPlayOptions) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string shot;
        float seconds;
        int w, h;
        std::string report;
    };
    // A seconds value of -1 means the flag was not given, so an explicit 0 has to come through as
    // 0 and not as that default.
    const Case cases[] = {
        {{}, true, "", -1, 540, 960, ""},
        {{"--screenshot", "a.png", "--seconds", "2"}, true, "a.png", 2, 540, 960, ""},
        {{"--screenshot=b.png", "--seconds=0.5", "--size=720x1280"}, true, "b.png", 0.5f, 720, 1280, ""},
        {{"--seconds", "0"}, true, "", 0, 540, 960, ""},
        {{"--seconds", "2s"}, false, "", -1, 540, 960, ""},
        {{"--seconds", "nan"}, false, "", -1, 540, 960, ""},
        {{"--seconds", "1e9"}, false, "", -1, 540, 960, ""},
        {{"--size", "10x10"}, false, "", -1, 540, 960, ""},
        {{"--size", "540"}, false, "", -1, 540, 960, ""},
        {{"--size", "540x-5"}, false, "", -1, 540, 960, ""},
        {{"--screenshot"}, false, "", -1, 540, 960, ""},
        {{"--screenshot="}, false, "", -1, 540, 960, ""},
        {{"-x"}, false, "", -1, 540, 960, ""},
        {{"play"}, false, "", -1, 540, 960, ""},
        {{"--data-dir", "saves"}, true, "", -1, 540, 960, ""},
        {{"--data-dir="}, false, "", -1, 540, 960, ""},
        {{"--seconds", "8", "--report", "r.json"}, true, "", 8, 540, 960, "r.json"},
        {{"--report=out/r.json"}, true, "", -1, 540, 960, "out/r.json"},
        {{"--report"}, false, "", -1, 540, 960, ""},
        {{"--report="}, false, "", -1, 540, 960, ""},
    };
    for (const Case& c : cases) {
        PlayOptions o;
        std::string error;
        // Names the failing row by its first two arguments at most; the empty row needs its own
        // text because args[0] does not exist there.
        std::string label = c.args.empty() ? "(none)" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(ParsePlayOptions(c.args, o, error), c.ok) << label;
        EXPECT_EQ(error.empty(), c.ok) << label << ": " << error;
        // The values in a refused row are only fillers: what the options hold after a failed parse
        // is not checked.
        if (!c.ok) continue;
        EXPECT_EQ(o.screenshotPath, c.shot) << label;
        EXPECT_FLOAT_EQ(o.seconds, c.seconds) << label;
        EXPECT_EQ(o.width, c.w) << label;
        EXPECT_EQ(o.height, c.h) << label;
        EXPECT_EQ(o.reportPath, c.report) << label;
    }
}

TEST(CommandLine, PlayTakesTheSameSessionFlagsAsSim) {
    PlayOptions o;
    std::string error;
    ASSERT_TRUE(ParsePlayOptions({"--level", "l.json", "--seed=-3", "--input", "s.json", "--seconds", "60", "--screenshot", "f.png"}, o,
                                 error))
        << error;
    EXPECT_EQ(o.levelPath, "l.json");
    EXPECT_EQ(o.seed, -3);
    EXPECT_EQ(o.inputPath, "s.json");
    EXPECT_FALSE(o.autopilot);
    // A fresh object, so nothing parsed above can pass for a default below.
    PlayOptions a;
    ASSERT_TRUE(ParsePlayOptions({"--autopilot"}, a, error)) << error;
    EXPECT_TRUE(a.autopilot);
    EXPECT_FLOAT_EQ(a.seconds, -1);  // play needs no --seconds: it runs until the window closes
    EXPECT_EQ(a.scene, GameScene::Harbour);
    PlayOptions demo;
    ASSERT_TRUE(ParsePlayOptions({"--scene", "items-demo"}, demo, error)) << error;
    EXPECT_EQ(demo.scene, GameScene::ItemsDemo);

    // Some of these are fine alone and refused only together, such as --autopilot with --input,
    // since both would steer. --dt is a sim flag that play does not take.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--autopilot", "--input", "s.json"}, {"--autopilot=yes"}, {"--seed", "1.5"}, {"--level="}, {"--dt", "0.02"},
             {"--scene", "zoo"}, {"--scene", "items-demo", "--autopilot"}, {"--scene=items-demo", "--input", "s.json"}}) {
        PlayOptions x;
        // The string is shared by all the cases; without clearing it, the previous refusal's
        // message would satisfy the check for this one.
        error.clear();
        EXPECT_FALSE(ParsePlayOptions(bad, x, error)) << bad[0];
        EXPECT_FALSE(error.empty()) << bad[0];
    }
}

TEST(DebugLines, KeepsLinesInFixedStorage) {
    DebugLines lines;
    lines.Addf("fps %d", 60);
    lines.Add(std::string(500, 'x'));
    EXPECT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.line(0), "fps 60");
    EXPECT_EQ(lines.line(1).size(), static_cast<size_t>(DebugLines::kMaxLength));
    // With the two lines above this makes 102 adds; those past the capacity must leave the count
    // at kMaxLines.
    for (int i = 0; i < 100; ++i) lines.Add("more");
    EXPECT_EQ(lines.count(), DebugLines::kMaxLines);
    lines.Clear();
    EXPECT_EQ(lines.count(), 0);
}

TEST(HudFont, DecodesUtf8AndRefusesBrokenBytes) {
    // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9. The index moves 0, 1, 3, 6, 7 over the four
    // calls.
    const std::string s = "a\xC3\xA9\xE2\x82\xAC\xC3";  // a, é, €, then a cut-off sequence
    size_t i = 0;
    EXPECT_EQ(HudFont::NextCodepoint(s, i), 'a');
    EXPECT_EQ(HudFont::NextCodepoint(s, i), 0xE9u);
    EXPECT_EQ(HudFont::NextCodepoint(s, i), 0x20ACu);
    EXPECT_EQ(HudFont::NextCodepoint(s, i), static_cast<std::uint32_t>('?'));
    // The broken byte must still be consumed, or a loop over the text would never reach its end.
    EXPECT_EQ(i, s.size());
}

TEST(HudFont, FindsAndBakesTheSystemFont) {
    std::string path = HudFont::Find();
    if (path.empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    HudFont font;
    std::string error;
    ASSERT_TRUE(font.Load(path, error)) << error;
    EXPECT_GT(font.Measure("Tidepaws", 20), 40.0f);
    // Width scales in proportion to the size, so Measure cannot round each advance to whole
    // pixels.
    EXPECT_FLOAT_EQ(font.Measure("ab", 20) * 2, font.Measure("ab", 40));
    EXPECT_EQ(HudFont::Find("/nonexistent-folder"), "");
    HudFont missing;
    EXPECT_FALSE(missing.Load("/nonexistent-folder/x.ttf", error));
    // The message has to name the file that failed to load.
    EXPECT_NE(error.find("x.ttf"), std::string::npos);
}
