#include "app/desktop/play_shell.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/desktop_window.h"
#include "app/desktop/window_input.h"
#include "app/game_view/frame_drawer.h"
#include "app/render/gl_api.h"
#include "app/render/offscreen_target.h"
#include "app/render/png_file.h"
#include "app/session/exit_status.h"
#include "app/session/game_plan.h"
#include "app/session/game_session.h"
#include "app/session/native_save.h"
#include "app/session/run_end.h"
#include "app/session/stop_signal.h"
#include "platform/audio/openal_audio.h"
#include "platform/input/input.h"
#include "platform/resources/output_file.h"
#include "platform/scene/world.h"
#include "platform/services/web_browser.h"
#include "platform/storage/memory_stored_settings.h"

namespace {
constexpr float kFixedFrame = 1.0f / 60.0f;

// Edge-detects a key so a held F3 toggles once.
struct KeyToggle {
    bool wasDown = false;
    bool Pressed(GLFWwindow* w, int key) {
        bool down = glfwGetKey(w, key) == GLFW_PRESS;
        bool pressed = down && !wasDown;
        wasDown = down;
        return pressed;
    }
};

// Unhooks the window from the world's Input before the world goes.
struct InputLink {
    GLFWwindow* window;
    InputLink(GLFWwindow* w, Input& input) : window(w) { AttachWindowInput(w, &input); }
    ~InputLink() { DetachWindowInput(window); }
};

// The desktop's backends: the player's save, or memory only for a screenshot run without an
// explicit data directory; web addresses go to the desktop's browser, and sounds to the sound device
// of a window (a picture drawn off screen is silent). A desktop has no haptic device: the session
// counts the pulses (the report and the F3 overlay show them).
struct DesktopBackends {
    std::optional<NativeSave> save;
    MemoryStoredSettings memory;
    SystemWebBrowser browser;
    std::optional<OpenALAudio> audio;

    ShellBackends Get() {
        ShellBackends b = save ? save->Backends() : ShellBackends{&memory, nullptr, nullptr};
        b.browser = &browser;
        if (audio) b.audio = &*audio;
        return b;
    }
};

// What a window run leaves to write once the game and its save are closed.
struct PlayEnd {
    RunOutputs outputs;
    /// The last frame, read back for a screenshot.
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    long long frames = 0;
    int calls = 0;
};

PlayEnd Run(const PlayOptions& options, const GamePlan& plan, DesktopBackends& backends) {
    const bool screenshot = !options.screenshotPath.empty();
    DesktopWindow window(options.width, options.height, !screenshot);
    if (!screenshot) backends.audio.emplace();  // once there is a window to play for
    GameSession session(plan, backends.Get());
    World& world = session.world();
    FrameDrawer drawer;
    drawer.ShowSales(&session.sales());
    drawer.ShowSaves(&session.saves());
    drawer.ShowDamagedSaves(&session.damagedSaves());
    InputLink inputLink(window.handle(), world.input());
    KeyToggle f3;
    bool overlay = false;

    std::unique_ptr<OffscreenTarget> target;
    if (screenshot) target = std::make_unique<OffscreenTarget>(options.width, options.height);

    PlayEnd end;
    const long long frames = screenshot ? std::max(1L, std::lround((options.seconds < 0 ? 0.0f : options.seconds) * 60.0f)) : -1;
    double last = DesktopWindow::Now();
    float ranSeconds = 0;
    for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
        glfwPollEvents();  // the window's events go to the world's input queue as they come
        if ((!screenshot && window.closing()) || StopSignal()) break;

        int fbw = options.width, fbh = options.height;
        if (!screenshot) window.FramebufferSize(fbw, fbh);
        session.SetScreenSize(fbw, fbh);  // a resized window has its cameras fitted again
        if (frame == 0) world.input().SetScreenDpi(window.Dpi());
        if (!screenshot && f3.Pressed(window.handle(), GLFW_KEY_F3)) {
            overlay = !overlay;
            session.ShowDebugActions(overlay);
        }

        const double now = DesktopWindow::Now();
        const float dt = screenshot ? kFixedFrame : static_cast<float>(std::clamp(now - last, 0.0, 0.25));
        const float frameMs = static_cast<float>((now - last) * 1000.0);
        last = now;
        session.RunFrame(dt);
        ranSeconds += dt;

        if (fbw <= 0 || fbh <= 0) {  // minimised: nothing to draw into
            glfwWaitEventsTimeout(0.1);
            continue;
        }
        if (target)
            target->Bind();
        else
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        end.calls = drawer.Draw(world, fbw, fbh, overlay, frameMs);
        if (!screenshot) window.Present();
        if (!screenshot && options.seconds >= 0 && ranSeconds >= options.seconds) break;
    }

    end.outputs.unsaved = session.FinishSaving();
    // A run stopped by a signal never reached the frame the picture was asked of.
    if (screenshot && !StopSignal()) {
        target->ReadPixels(end.pixels);
        end.width = target->width();
        end.height = target->height();
        end.frames = frames;
    }
    // Frames follow the wall clock here, so there is no one frame time to give.
    end.outputs.reportPath = options.reportPath;
    // Made for a recording too: the saved values the report reads belong to the start its replay needs.
    if (!options.reportPath.empty() || !options.recordPath.empty())
        end.outputs.reportText = ReportText(session.Report(0.0f, options.seconds, "window"));
    end.outputs.recordPath = options.recordPath;
    end.outputs.recordText = session.RecordingText();
    return end;
}

// The picture, once the game is closed; false (having said why) when it is not written whole.
bool WriteScreenshot(const std::string& path, const PlayEnd& end) {
    try {
        WritePng(path, end.width, end.height, end.pixels);
    } catch (const OutputFileError& e) {
        std::fprintf(stderr, "tidepaws: cannot write the screenshot to %s: %s\n", path.c_str(), e.what());
        return false;
    }
    std::printf("tidepaws: wrote %s (%dx%d, %lld frames, %d draw calls in the last frame)\n", path.c_str(), end.width, end.height,
                end.frames, end.calls);
    return true;
}
}  // namespace

int RunPlay(const PlayOptions& options) {
    CatchStopSignals();
    const std::optional<GamePlan> plan = LoadGamePlan(options);
    if (!plan) return kExitUsage;
    if (plan->replay) {
        std::fprintf(stderr, "tidepaws: %s is a recording: replay it with tidepaws sim --input %s\n", options.inputPath.c_str(),
                     options.inputPath.c_str());
        return kExitUsage;
    }

    PlayEnd end;
    NoteStopSignals();
    {
        DesktopBackends backends;
        if (options.screenshotPath.empty() || !options.dataDir.empty()) {
            try {
                backends.save.emplace(options.dataDir);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "tidepaws: cannot open the save: %s\n", e.what());
                return kExitFailure;
            }
        }
        try {
            end = Run(options, *plan, backends);
        } catch (const NoDisplayError& e) {
            if (options.headlessFallbackSeconds >= 0 && options.screenshotPath.empty())
                std::fprintf(stderr, "tidepaws: no display to open a window on (%s); running %g simulated seconds of %s instead\n",
                             e.what(), options.headlessFallbackSeconds, plan->script ? "the input script" : "autopilot");
            else
                std::fprintf(stderr, "tidepaws: no display to open a window on (%s)\n", e.what());
            return kExitNoDisplay;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tidepaws: %s\n", e.what());
            return kExitFailure;
        }
    }
    // The window and the save are closed: what is written now can hold nothing up for the next game.
    EndAtOnceOnStopSignals();
    const bool pictured = end.pixels.empty() || WriteScreenshot(options.screenshotPath, end);
    const int status = FinishRun(end.outputs);
    return pictured ? status : kExitFailure;
}
