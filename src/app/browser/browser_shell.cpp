#include "app/browser/browser_shell.h"

#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "app/render/gl_api.h"
#include "app/session/report.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

// The page's own answers to the shell: the first frame is on screen (the loading screen can go),
// and the debug view is shown or hidden (the page's log of design events goes with it).
EM_JS(void, tidepaws_page_first_frame, (), {
    if (typeof Module.onFirstFrame === "function") Module.onFirstFrame();
});

EM_JS(void, tidepaws_page_debug, (int shown), {
    if (typeof Module.onDebugView === "function") Module.onDebugView(!!shown);
});

// Saved progress could not be read and the game started afresh: the page tells the player (its
// notice over the canvas, where the window draws its own).
EM_JS(void, tidepaws_page_saves_damaged, (const char* title, const char* line), {
    if (typeof Module.onSavesDamaged === "function") Module.onSavesDamaged(UTF8ToString(title), UTF8ToString(line));
});

namespace {
constexpr float kFastForwardFrame = 1.0f / 60.0f;
// A frame after the page was in the background (no animation frames there) would otherwise
// jump the game by as long as it was away; the desktop's window clamps the same way.
constexpr double kLongestFrameSeconds = 0.25;
// The web's inch is 96 CSS pixels; the stick sizes itself in inches where the density is known.
constexpr double kCssPixelsPerInch = 96.0;

GamePlan LoadPlan(const BrowserOptions& options) {
    SessionOptions session;
    session.autopilot = options.autopilot;
    session.seed = options.seed;
    std::optional<GamePlan> plan = LoadGamePlan(session);  // says on stderr what is wrong
    if (!plan) throw std::runtime_error("the level cannot be read (the console says why)");
    plan->record = options.record;
    return std::move(*plan);
}

bool ParseSeed(const char* text, int& seed) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    seed = static_cast<int>(v);
    return true;
}
}  // namespace

bool ParseBrowserOptions(int argc, const char* const* argv, BrowserOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--autopilot") {
            out.autopilot = true;
        } else if (word == "--record") {
            out.record = true;
        } else if (word == "--seed") {
            if (i + 1 >= argc || !ParseSeed(argv[i + 1], out.seed)) {
                error = "--seed wants a whole number that fits 32 bits";
                return false;
            }
            ++i;
        } else {
            error = "unknown option '" + word + "'";
            return false;
        }
    }
    return true;
}

BrowserShell::BrowserShell(const BrowserOptions& options)
    : plan_(LoadPlan(options)),
      session_(plan_, ShellBackends{.store = &store_, .analytics = &analytics_, .haptics = &haptics_, .audio = &audio_, .browser = &browser_}),
      input_(session_.world().input(), canvas_, [this] { audio_.OnGesture(); }) {
    drawer_.ShowSales(&session_.sales());
    drawer_.ShowSaves(&session_.saves());
    last_ = emscripten_get_now();
}

BrowserShell::~BrowserShell() = default;

void BrowserShell::Frame() {
    const double begin = emscripten_get_now();
    World& world = session_.world();
    if (canvas_.Fit()) {
        session_.SetScreenSize(canvas_.width(), canvas_.height());  // a turned phone has its cameras fitted again
        world.input().SetScreenDpi(static_cast<float>(kCssPixelsPerInch * canvas_.ratio()));
    }
    if (input_.TakeDebugToggle()) {
        overlay_ = !overlay_;
        session_.ShowDebugActions(overlay_);
        tidepaws_page_debug(overlay_);
    }

    const double sinceLast = std::clamp((begin - last_) / 1000.0, 0.0, kLongestFrameSeconds);
    const float frameMs = static_cast<float>(begin - last_);
    last_ = begin;
    session_.RunFrame(static_cast<float>(sinceLast));
    TellDamagedSaves();

    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    drawCalls_ = drawer_.Draw(world, canvas_.width(), canvas_.height(), overlay_, frameMs);
    // The page's compositor shows the drawing buffer once this returns.
    if (drawn_ > 0) intervals_.Add(frameMs * 1000.0);
    work_.Add((emscripten_get_now() - begin) * 1000.0);
    if (drawn_++ == 0) tidepaws_page_first_frame();
}

void BrowserShell::FastForward(double seconds) {
    const long long frames = std::llround(std::max(seconds, 0.0) / kFastForwardFrame);
    for (long long i = 0; i < frames; ++i) session_.RunFrame(kFastForwardFrame);
    TellDamagedSaves();
    last_ = emscripten_get_now();  // the time spent here is not the next frame's
}

void BrowserShell::TellDamagedSaves() {
    if (session_.damagedSaves().size() == damagedTold_) return;
    damagedTold_ = session_.damagedSaves().size();
    const std::string line = Tolvar::DamagedRecords::Line(session_.damagedSaves());
    tidepaws_page_saves_damaged(Tolvar::DamagedRecords::kTitle, line.c_str());
}

std::string BrowserShell::ReportText() const { return ::ReportText(session_.Report(0.0f, -1.0f, "page")); }

std::string BrowserShell::RecordingText() const { return session_.RecordingText(); }

std::string BrowserShell::FrameStatsText() const {
    auto ms = [](double micros) { return std::round(micros / 10.0) / 100.0; };
    const nlohmann::ordered_json stats = {
        {"frames", work_.count()},
        {"drawCalls", drawCalls_},
        {"workMeanMs", ms(work_.meanMicros())},
        {"workP99Ms", ms(work_.p99Micros())},
        {"intervalMeanMs", ms(intervals_.meanMicros())},
        {"width", canvas_.width()},
        {"height", canvas_.height()},
        {"ratio", canvas_.ratio()},
    };
    return stats.dump();
}

void BrowserShell::ResetFrameStats() {
    work_ = FrameStats();
    intervals_ = FrameStats();
}

std::string BrowserShell::ButtonsText() const {
    const World& world = session_.world();
    const Vector2 screen{static_cast<float>(canvas_.width()), static_cast<float>(canvas_.height())};
    const double toCss = canvas_.ratio() > 0 ? 1.0 / canvas_.ratio() : 1.0;
    nlohmann::json buttons = nlohmann::json::array();
    for (const Button* button : world.FindAll<Button>()) {
        const RectTransform* rect = button->gameObject().GetComponent<RectTransform>();
        if (!button->IsInteractable() || !rect || !rect->IsScreenSpace()) continue;
        const ::Rect r = rect->GetScreenRect(screen);  // pixels, y up
        buttons.push_back({{"name", button->gameObject().name},
                           {"x", r.x * toCss},
                           {"y", (screen.y - r.y - r.height) * toCss},
                           {"width", r.width * toCss},
                           {"height", r.height * toCss}});
    }
    return buttons.dump();
}
