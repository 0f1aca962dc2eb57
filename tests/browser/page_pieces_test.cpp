// The browser shell's pieces that need no page: the page's words, the canvas's pixels, the
// keyboard's keys, and the sound that waits for a gesture (under node there is no Web Audio, so no
// device ever opens).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/browser/browser_shell.h"
#include "app/browser/canvas_fit.h"
#include "app/browser/dom_key.h"
#include "app/browser/gesture_audio.h"

TEST(ParseBrowserOptions, TakesTheAutopilotAndASeedAndLeavesOutTheRestSayingSo) {
    const std::string huge(5000, '9');
    struct Case {
        std::vector<const char*> words;
        bool autopilot;
        int seed;
        std::vector<std::string> ignored;  // what each line left out names
    } cases[] = {
        {{}, false, 0, {}},
        {{"--autopilot"}, true, 0, {}},
        {{"--seed", "-42", "--autopilot"}, true, -42, {}},
        {{"--seed", "2147483647"}, false, 2147483647, {}},
        {{"--seed", "2147483648"}, false, 0, {"\"2147483648\""}},
        {{"--seed", "12abc", "--autopilot"}, true, 0, {"\"12abc\""}},
        {{"--seed", ""}, false, 0, {"\"\""}},
        {{"--seed"}, false, 0, {"\"\""}},
        {{"--seed", huge.c_str()}, false, 0, {"\"9999999999999999999999999999999999999999...\""}},
        {{"--level", "x.json", "--seed", "7"}, false, 7, {"\"--level\"", "\"x.json\""}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"index"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        BrowserOptions options;
        SCOPED_TRACE(testing::Message() << argv.size() - 1 << " words, first " << (c.words.empty() ? "-" : c.words[0]));
        const std::vector<std::string> ignored = ParseBrowserOptions(static_cast<int>(argv.size()), argv.data(), options);
        EXPECT_EQ(options.autopilot, c.autopilot);
        EXPECT_EQ(options.seed, c.seed);
        ASSERT_EQ(ignored.size(), c.ignored.size());
        for (size_t i = 0; i < ignored.size(); ++i) {
            EXPECT_NE(ignored[i].find(c.ignored[i]), std::string::npos) << ignored[i];
            EXPECT_LT(ignored[i].size(), 200u) << "an address's words are quoted cut short";
        }
    }
}

TEST(FitCanvas, FollowsThePixelRatioUpToTheCaps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double cssWidth, cssHeight, dpr;
        int width, height;
        double ratio;
    } cases[] = {
        {390, 844, 3.0, 780, 1688, 2.0},     // a dense phone: ratio capped at 2
        {844, 390, 3.0, 1688, 780, 2.0},     // the same phone turned
        {360, 740, 1.5, 540, 1110, 1.5},     // below the cap: the phone's own ratio
        {1280, 720, 1.0, 1280, 720, 1.0},    // a desktop browser
        {1920, 1080, 2.0, 1932, 1087, 1.0063},  // a big dense screen: held to about 2.1 million pixels
        {3840, 2160, 1.0, 1932, 1087, 0.5031},  // a 4K screen draws fewer pixels than it has
        {390, 844, 0.0, 390, 844, 1.0},      // an unknown ratio is 1
        {390, 844, nan, 390, 844, 1.0},
        {0, 844, 2.0, 1, 1, 1.0},            // a canvas not laid out yet
        {-5, nan, 2.0, 1, 1, 1.0},
    };
    for (const Case& c : cases) {
        const CanvasPixels p = FitCanvas(c.cssWidth, c.cssHeight, c.dpr);
        SCOPED_TRACE(testing::Message() << c.cssWidth << "x" << c.cssHeight << " at " << c.dpr);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_NEAR(p.ratio, c.ratio, 1e-3);
        EXPECT_LE(static_cast<double>(p.width) * p.height, CanvasFitLimits{}.maxPixels * 1.01);
    }
}

TEST(KeyCodeFromDomCode, MapsTheKeysTheGameListensTo) {
    struct Case {
        const char* code;
        KeyCode key;
    } cases[] = {
        {"KeyA", KeyCode::A},        {"KeyW", KeyCode::W},          {"KeyZ", KeyCode::Z},
        {"Digit0", KeyCode::Alpha0}, {"Digit9", KeyCode::Alpha9},   {"F1", KeyCode::F1},
        {"F3", KeyCode::F3},         {"F12", KeyCode::F12},         {"ArrowUp", KeyCode::UpArrow},
        {"ArrowLeft", KeyCode::LeftArrow}, {"Space", KeyCode::Space}, {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},  {"ShiftLeft", KeyCode::LeftShift}, {"Escape", KeyCode::Escape},
        // Not the game's, or not keys at all.
        {"F13", KeyCode::None},      {"F0", KeyCode::None},         {"F01", KeyCode::None},
        {"Keya", KeyCode::None},     {"KeyAB", KeyCode::None},      {"Numpad5", KeyCode::None},
        {"ShiftRight", KeyCode::None}, {"", KeyCode::None},         {"F", KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCodeFromDomCode(c.code), c.key) << '"' << c.code << '"';
}

TEST(GestureAudio, DropsSoundsUntilAGestureAndKeepsTheMuteSwitchAcrossIt) {
    GestureAudio audio;
    audio.SetMuted(true);
    audio.Play(SoundId{});  // before any gesture: nothing to play on, nothing breaks
    EXPECT_FALSE(audio.opened());
    audio.OnGesture();
    EXPECT_TRUE(audio.opened());
    EXPECT_TRUE(audio.IsMuted());
    audio.Play(SoundId{});
    audio.OnGesture();  // later gestures only resume
    audio.SetMuted(false);
    EXPECT_FALSE(audio.IsMuted());
}
