// The page's entry point: starts the game on the page's canvas and hands every animation frame to
// it. The page (page/shell.html) passes the address's query as words, shows the loading screen
// until the first frame, and reaches the game through the hooks below.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <string>

#include "app/browser/browser_shell.h"
#include "app/browser/console_log_sink.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"

namespace {
// Made once and never destroyed: the page runs the game until it is closed.
BrowserShell* g_shell = nullptr;
std::string g_text;  // what the last hook handed out, alive until the next call

// The page's answer when the game cannot start or stops: a message instead of the canvas.
EM_JS(void, tidepaws_page_failed, (const char* text), {
    var message = UTF8ToString(text);
    console.error("tidepaws: " + message);
    if (typeof Module.onGameFailed === "function") Module.onGameFailed(message);
});

void Fail(const std::string& message) {
    emscripten_cancel_main_loop();
    tidepaws_page_failed(message.c_str());
}

void Frame() {
    try {
        g_shell->Frame();
    } catch (const std::exception& e) {
        Fail(std::string("the game stopped: ") + e.what());
    }
}

const char* Hand(std::string text) {
    g_text = std::move(text);
    return g_text.c_str();
}
}  // namespace

extern "C" {
/// The report the headless runner prints, as JSON text; "" before the game has started.
EMSCRIPTEN_KEEPALIVE const char* tidepaws_report() { return g_shell ? Hand(g_shell->ReportText()) : ""; }
/// The recording of the game so far, as JSON text; "" before the game has started or when the page
/// does not record (?record in the address).
EMSCRIPTEN_KEEPALIVE const char* tidepaws_record() { return g_shell ? Hand(g_shell->RecordingText()) : ""; }
/// The frames drawn so far (BrowserShell::FrameStatsText); "" before the game has started.
EMSCRIPTEN_KEEPALIVE const char* tidepaws_frame_stats() { return g_shell ? Hand(g_shell->FrameStatsText()) : ""; }
/// The buttons a tap would click now (BrowserShell::ButtonsText); "" before the game has started.
EMSCRIPTEN_KEEPALIVE const char* tidepaws_buttons() { return g_shell ? Hand(g_shell->ButtonsText()) : ""; }
/// The stick as drawn (BrowserShell::StickText); "" before the game has started.
EMSCRIPTEN_KEEPALIVE const char* tidepaws_stick() { return g_shell ? Hand(g_shell->StickText()) : ""; }
/// The world labels' texts as drawn (BrowserShell::LabelsText); "" before the game has started.
EMSCRIPTEN_KEEPALIVE const char* tidepaws_labels() { return g_shell ? Hand(g_shell->LabelsText()) : ""; }
/// A world point on the page (BrowserShell::ScreenPointText); "" before the game has started.
EMSCRIPTEN_KEEPALIVE const char* tidepaws_on_screen(float x, float y, float z) {
    return g_shell ? Hand(g_shell->ScreenPointText(x, y, z)) : "";
}
EMSCRIPTEN_KEEPALIVE void tidepaws_reset_frame_stats() {
    if (g_shell) g_shell->ResetFrameStats();
}
/// Runs the game `seconds` of game time on at once, without drawing.
EMSCRIPTEN_KEEPALIVE void tidepaws_fast_forward(double seconds) {
    if (!g_shell) return;
    try {
        g_shell->FastForward(seconds);
    } catch (const std::exception& e) {
        Fail(std::string("the game stopped: ") + e.what());
    }
}
}

int main(int argc, char** argv) {
    static ConsoleLogSink console;
    Log::SetSink(&console);
    Resources::SetRoot("/assets");  // where the page's packed files put them

    BrowserOptions options;
    for (const std::string& ignored : ParseBrowserOptions(argc, argv, options)) Log::Warning("PAGE: " + ignored);
    try {
        g_shell = new BrowserShell(options);
    } catch (const std::exception& e) {
        Fail(std::string("the game cannot start: ") + e.what());
        return 0;
    }
    // The browser's animation frames, as often as it shows them; main returns and the page runs on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
