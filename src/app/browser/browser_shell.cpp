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
#include <string_view>

#include "app/render/gl_api.h"
#include "app/render/ui_drawer.h"
#include "app/session/report.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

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

// The page's safe-area insets, [top, right, bottom, left] in CSS pixels (none when it keeps none).
EM_JS(void, tidepaws_page_safe_area, (float* out), {
    var insets = Module.safeAreaInsets || [];
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = Number(insets[i]) || 0;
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

std::vector<std::string> ParseBrowserOptions(int argc, const char* const* argv, BrowserOptions& out) {
    std::vector<std::string> ignored;
    // An address can hold anything: what is quoted back is cut short.
    auto quoted = [](std::string_view text) {
        constexpr size_t kLongest = 40;
        return "\"" + std::string(text.substr(0, kLongest)) + (text.size() > kLongest ? "...\"" : "\"");
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--autopilot") {
            out.autopilot = true;
        } else if (word == "--record") {
            out.record = true;
        } else if (word == "--seed") {
            const char* value = i + 1 < argc ? argv[++i] : "";
            if (!ParseSeed(value, out.seed))
                ignored.push_back("the address's seed " + quoted(value) + " is left out: a seed is a whole number from " +
                                  std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX));
        } else {
            ignored.push_back("the address's option " + quoted(word) + " is left out: the page knows ?autopilot, ?seed=N and ?record");
        }
    }
    return ignored;
}

BrowserShell::BrowserShell(const BrowserOptions& options)
    : plan_(LoadPlan(options)),
      session_(plan_, ShellBackends{.store = &store_, .analytics = &analytics_, .haptics = &haptics_, .audio = &audio_, .browser = &browser_}),
      input_(session_.world().input(), canvas_, [this] { audio_.OnGesture(); }, [this](bool hidden) { OnHidden(hidden); }) {
    drawer_.ShowSales(&session_.sales());
    drawer_.ShowSaves(&session_.saves());
    if (options.autopilot) drawer_.ShowSteering("Autopilot");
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
    FollowSafeArea();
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

void BrowserShell::FollowSafeArea() {
    float css[4];  // top, right, bottom, left
    tidepaws_page_safe_area(css);
    const double sx = canvas_.cssWidth() > 0 ? canvas_.width() / canvas_.cssWidth() : 1.0;
    const double sy = canvas_.cssHeight() > 0 ? canvas_.height() / canvas_.cssHeight() : 1.0;
    const Insets insets{static_cast<float>(css[3] * sx), static_cast<float>(css[2] * sy), static_cast<float>(css[1] * sx),
                        static_cast<float>(css[0] * sy)};
    Input& input = session_.world().input();
    if (!(insets == input.safeAreaInsets())) input.SetSafeAreaInsets(insets);
}

void BrowserShell::OnHidden(bool hidden) {
    if (hidden == paused_) return;
    paused_ = hidden;
    if (hidden) {
        emscripten_pause_main_loop();
        return;
    }
    last_ = emscripten_get_now();  // the time away is not the next frame's
    emscripten_resume_main_loop();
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

std::string BrowserShell::StickText() const {
    const Joystick* stick = session_.world().FindFirst<Joystick>();
    if (!stick || !stick->pressSteers()) return "null";
    const double toCss = canvas_.ratio() > 0 ? 1.0 / canvas_.ratio() : 1.0;
    const float ring = stick->currentRadius() * UiDrawer::kJoystickRing;
    const Vector2 at = stick->ShownOrigin(ring);  // pixels, y up
    const nlohmann::json shown = {{"x", at.x * toCss}, {"y", (canvas_.height() - at.y) * toCss}, {"radius", ring * toCss}};
    return shown.dump();
}

std::string BrowserShell::LabelsText() const {
    const double toCss = canvas_.ratio() > 0 ? 1.0 / canvas_.ratio() : 1.0;
    nlohmann::json labels = nlohmann::json::array();
    for (const UiDrawer::ShownText& t : drawer_.ui().shownLabelTexts())
        labels.push_back({{"text", t.text->text}, {"x", t.x * toCss}, {"y", t.y * toCss}, {"width", t.w * toCss}, {"height", t.h * toCss},
                          {"size", t.size * toCss}});
    return labels.dump();
}

std::string BrowserShell::ScreenPointText(float x, float y, float z) const {
    const Camera* camera = Camera::main();
    float sx = 0, sy = 0;
    if (!camera || !ViewFromCamera(*camera, canvas_.width(), canvas_.height()).WorldToScreen({x, y, z}, sx, sy)) return "null";
    const double toCss = canvas_.ratio() > 0 ? 1.0 / canvas_.ratio() : 1.0;
    return nlohmann::json{{"x", sx * toCss}, {"y", sy * toCss}}.dump();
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
