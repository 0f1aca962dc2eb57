#pragma once
// The browser shell: the game in a page. It makes the WebGL 2 canvas, feeds the page's touches,
// mouse and keys to the game's input, runs a frame per animation frame of the page (its length
// from the page's clock) and draws it, with the same session, renderer and HUD as the desktop's
// window. Only the backends are the page's own: the browser's storage, its vibration, its
// console and debug log for analytics, a new tab for web addresses, and Web Audio for sound,
// opened at the first gesture.
//
// The page's script talks to it through the hooks in browser_main.cpp.
#include <string>
#include <vector>

#include "app/browser/gesture_audio.h"
#include "app/browser/page_canvas.h"
#include "app/browser/page_input.h"
#include "app/game_view/frame_drawer.h"
#include "app/session/frame_stats.h"
#include "app/session/game_plan.h"
#include "app/session/game_session.h"
#include "platform/services/browser_analytics.h"
#include "platform/services/browser_haptics.h"
#include "platform/services/browser_web_browser.h"
#include "platform/storage/browser_stored_settings.h"

struct BrowserOptions {
    /// The autopilot plays instead of the player (a demonstration, and the tests' way to a sale).
    bool autopilot = false;
    int seed = 0;
    /// The session is recorded from its first frame, for tidepaws.record() (?record in the address).
    bool record = false;
};

/// Reads the page's words (the address's query, as the page passes them: "--autopilot",
/// "--seed N", "--record"). A word it does not know, or a seed that is no 32-bit whole number, is left out
/// and the game starts as if it had not been there: an address is typed, shared and cut short,
/// and a player who follows it should get the game. Returns one line for each word left out.
std::vector<std::string> ParseBrowserOptions(int argc, const char* const* argv, BrowserOptions& out);

class BrowserShell {
public:
    /// Opens the page's storage, reads the level (Resources' root must hold the packed assets),
    /// makes the canvas and builds the game. Throws std::runtime_error saying what is missing
    /// (WebGL 2, a readable level).
    explicit BrowserShell(const BrowserOptions& options);
    ~BrowserShell();

    /// One animation frame: follows the canvas's size, runs the game for the time since the last
    /// frame and draws it.
    void Frame();

    /// Runs the game `seconds` of game time on at once, in fixed 1/60 s frames, without drawing
    /// (for tests to get somewhere quickly; a page that plays never calls it).
    void FastForward(double seconds);

    /// The report the headless runner prints, for this game so far.
    std::string ReportText() const;
    /// The recording of this game so far (docs/input-script.md, version 2), which the desktop's
    /// `tidepaws sim --input` replays; "" unless the page records.
    std::string RecordingText() const;
    /// The frames drawn, as JSON: {"frames", "drawCalls", "workMeanMs", "workP99Ms",
    /// "intervalMeanMs", "width", "height", "ratio"}; "work" is the game's frame and its drawing.
    std::string FrameStatsText() const;
    /// Starts the frame figures afresh.
    void ResetFrameStats();
    /// The buttons on the screen that a tap would click now, as JSON: [{"name", "x", "y",
    /// "width", "height"}], in the page's CSS pixels from its top-left corner.
    std::string ButtonsText() const;
    /// The stick as drawn now, as JSON: {"x", "y", "radius"} of its ring, in CSS pixels from the
    /// page's top-left corner; null when none shows.
    std::string StickText() const;
    /// The texts floating over things (world labels) as the last frame drew them, as JSON:
    /// [{"text", "x", "y", "width", "height", "size"}], CSS pixels from the top-left corner, "size"
    /// the letters' (the em, as CSS's font-size).
    std::string LabelsText() const;
    /// Where a point of the world is on the page now, as JSON {"x", "y"} in CSS pixels from the
    /// top-left corner; null behind the camera or without one.
    std::string ScreenPointText(float x, float y, float z) const;

private:
    /// Hands the page the news of saved records found damaged since it was last told.
    void TellDamagedSaves();
    /// Takes the page's safe-area insets (CSS's env(safe-area-inset-*), which the page keeps in
    /// Module.safeAreaInsets) into the game's input when they changed.
    void FollowSafeArea();
    /// The page went out of sight or came back: the game stops while nobody sees it, and goes on
    /// from where it was, without the time away.
    void OnHidden(bool hidden);

    BrowserStoredSettings store_;
    BrowserAnalytics analytics_;
    BrowserHaptics haptics_;
    BrowserWebBrowser browser_;
    GestureAudio audio_;
    GamePlan plan_;
    PageCanvas canvas_;
    GameSession session_;
    PageInput input_;
    FrameDrawer drawer_;

    double last_ = 0;
    bool overlay_ = false;
    bool paused_ = false;
    int drawCalls_ = 0;
    long long drawn_ = 0;
    std::size_t damagedTold_ = 0;  // saved records the page has been told could not be read
    FrameStats work_, intervals_;
};
