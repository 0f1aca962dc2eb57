/*
 * Opens a window, builds a world through the caller's hooks and runs the frame loop: poll input,
 * step the world, collect batches, draw the scene, then the HUD. A screenshot run takes the same
 * path with a hidden window, fixed frames and an offscreen target whose last frame becomes a PNG.
 * RunPlay owns the library and the window, while Run owns the world and the GL objects, so these
 * are gone before the context is.
 */
#include "app/play.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/frame_stats.h"
#include "app/gl_api.h"
#include "app/hud_font.h"
#include "app/hud_renderer.h"
#include "app/offscreen_target.h"
#include "app/scene_renderer.h"
#include "app/ui_drawer.h"
#include "app/window_input.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/render/render_batches.h"
#include "platform/scene/world.h"

namespace {
constexpr float kFixedFrame = 1.0f / 60.0f;

// GLFW's error callback takes no user pointer, so the latest message is kept here for the failure
// lines printed later. It is copied because GLFW's text need not outlive the callback.
std::string g_glfwError;
void OnGlfwError(int code, const char* text) { g_glfwError = text ? text : ("error " + std::to_string(code)); }

// Owns the GLFW library and the window; tears both down in order.
struct WindowSystem {
    GLFWwindow* window = nullptr;
    bool initialised = false;
    ~WindowSystem() {
        if (window) glfwDestroyWindow(window);
        if (initialised) glfwTerminate();
    }
};

// Edge-detects a key so a held F3 toggles once.
struct KeyToggle {
    bool wasDown = false;
    // Compares with the state at the previous call, so it has to be called once per frame, and
    // each key needs its own KeyToggle.
    bool Pressed(GLFWwindow* w, int key) {
        bool down = glfwGetKey(w, key) == GLFW_PRESS;
        bool pressed = down && !wasDown;
        wasDown = down;
        return pressed;
    }
};

// Everything drawn over the scene: its UI and stick, the game's extras, the overlay.
struct Hud {
    HudRenderer& hud;
    UiDrawer ui;
    DebugLines lines;

    void Draw(const PlayHooks& hooks, const World& world, const RenderView& view, bool overlay, float frameMs, int sceneCalls,
              const RenderBatches& batches) {
        hud.Begin(view.width, view.height);
        ui.Draw(world, hud, view);
        if (hooks.drawHud) hooks.drawHud(hud, view, world);
        hud.ResetPlacement();
        if (overlay) {
            lines.Clear();
            lines.Addf("frame %.2f ms (%.0f fps)", frameMs, frameMs > 0 ? 1000.0f / frameMs : 0.0f);
            // The extra 1 is the HUD's own draw call, which comes only after this text has been
            // gathered.
            lines.Addf("draw calls %d, batches %d, objects %d", sceneCalls + 1, batches.batchCount(), batches.instanceCount());
            if (hooks.debugLines) hooks.debugLines(lines);
            const float size = 18, pad = 8, lineH = HudRenderer::LineHeight(size);
            float w = 0;
            // The width is measured over all lines first because the backing rectangle must be
            // gathered before the text it lies behind.
            for (int i = 0; i < lines.count(); ++i) w = std::max(w, hud.TextWidth(lines.line(i), size));
            hud.Rect(6, 6, w + pad * 2, lineH * lines.count() + pad * 2, {0, 0, 0, 0.55f});
            for (int i = 0; i < lines.count(); ++i) hud.Text(6 + pad, 6 + pad + lineH * i, size, lines.line(i), {1, 1, 1, 1});
        }
    }
};

// Unhooks the window from the world's Input before the world goes.
struct InputLink {
    GLFWwindow* window;
    InputLink(GLFWwindow* w, Input& input) : window(w) { AttachWindowInput(w, &input); }
    ~InputLink() { DetachWindowInput(window); }
};

bool WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

int Run(const PlayOptions& options, const PlayHooks& hooks, WindowSystem& ws) {
    const bool screenshot = !options.screenshotPath.empty();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // A screenshot is drawn into the offscreen target, so the window needs no multisampling. The
    // window is still created, though hidden, because GLFW ties the GL context to it.
    glfwWindowHint(GLFW_SAMPLES, screenshot ? 0 : 4);
    glfwWindowHint(GLFW_VISIBLE, screenshot ? GLFW_FALSE : GLFW_TRUE);
    ws.window = glfwCreateWindow(options.width, options.height, "Tidepaws", nullptr, nullptr);
    if (!ws.window) {
        std::fprintf(stderr, "tidepaws: cannot open an OpenGL 3.3 window: %s\n", g_glfwError.c_str());
        return kExitFailure;
    }
    glfwMakeContextCurrent(ws.window);
    std::string missing;
    // Function pointers can be looked up only once a context is current, and everything below that
    // calls gl:: depends on them.
    if (!gl::Load(reinterpret_cast<gl::ProcLookup>(glfwGetProcAddress), missing)) {
        std::fprintf(stderr, "tidepaws: the OpenGL driver lacks %s\n", missing.c_str());
        return kExitFailure;
    }
    // Waiting for the display's refresh in glfwSwapBuffers is what paces the windowed loop.
    glfwSwapInterval(1);

    World world;
    if (!hooks.buildScene) {
        std::fprintf(stderr, "tidepaws: nothing to play: no scene was given\n");
        return kExitFailure;
    }
    hooks.buildScene(world);

    HudFont font;
    std::string fontPath = HudFont::Find(), fontError;
    if (fontPath.empty())
        std::fprintf(stderr, "tidepaws: HUD font DejaVuSans.ttf not found under /usr/share/fonts (package fonts-dejavu-core); "
                             "texts are not drawn\n");
    else if (!font.Load(fontPath, fontError))
        std::fprintf(stderr, "tidepaws: %s; texts are not drawn\n", fontError.c_str());

    SceneRenderer scene;
    // Comes after the font load, since the constructor uploads the atlas. A font that was not
    // found only costs the texts.
    HudRenderer hudRenderer(font);
    Hud hud{hudRenderer, {}, {}};
    RenderBatches batches;
    FallbackCamera fallback;
    InputLink inputLink(ws.window, world.input());
    KeyToggle f3;
    bool overlay = false;

    std::unique_ptr<OffscreenTarget> target;
    if (screenshot) target = std::make_unique<OffscreenTarget>(options.width, options.height);

    // A screenshot runs a whole number of frames, 2 s giving 120, and at least one so that there
    // is an image to read back. -1 means no frame limit.
    const long long frames = screenshot ? std::max(1L, std::lround((options.seconds < 0 ? 0.0f : options.seconds) * 60.0f)) : -1;
    double last = glfwGetTime();
    float ranSeconds = 0, frameMs = 0;
    int calls = 0;
    long long framesRun = 0;
    FrameStats stepStats;
    for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
        glfwPollEvents();
        if (!screenshot && glfwWindowShouldClose(ws.window)) break;

        int fbw = options.width, fbh = options.height;
        if (!screenshot) glfwGetFramebufferSize(ws.window, &fbw, &fbh);
        // While the window is minimised its framebuffer size is zero, and the input keeps the last
        // real size.
        if (fbw > 0 && fbh > 0) world.input().SetScreenSize(fbw, fbh);
        if (!screenshot && f3.Pressed(ws.window, GLFW_KEY_F3)) overlay = !overlay;

        double now = glfwGetTime();
        // The clamp keeps a stall from becoming one huge step: after a 3 s pause the game moves on
        // by 0.25 s. frameMs below shows the unclamped time. Screenshots ignore the clock, so
        // their step length does not depend on the machine's speed.
        float dt = screenshot ? kFixedFrame : static_cast<float>(std::clamp(now - last, 0.0, 0.25));
        frameMs = static_cast<float>((now - last) * 1000.0);
        last = now;
        const auto stepBegin = std::chrono::steady_clock::now();
        world.Step(dt);
        if (hooks.afterFrame) hooks.afterFrame(world);
        // Measures the world step together with the afterFrame hook, in microseconds; drawing is
        // left out.
        stepStats.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - stepBegin).count());
        ++framesRun;
        ranSeconds += dt;

        if (fbw <= 0 || fbh <= 0) {  // minimised: nothing to draw into
            // The game goes on while minimised. With no buffer swap to wait in, this timeout keeps
            // the loop from spinning, and an event ends the wait early.
            glfwWaitEventsTimeout(0.1);
            continue;
        }
        batches.Collect(world);
        // Looked up anew each frame, so a camera that appears, changes or goes away during play is
        // followed; without one the fallback supplies the view.
        const Camera* camera = Camera::main();
        RenderView view = camera ? ViewFromCamera(*camera, fbw, fbh) : fallback.MakeView(fbw, fbh);
        if (target)
            target->Bind();
        else
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        calls = scene.Draw(batches, view, static_cast<float>(world.time()));
        hud.Draw(hooks, world, view, overlay, frameMs, calls, batches);
        // hud.Draw only gathers vertices; End submits them, after the scene so that they land on
        // top.
        calls += hudRenderer.End();
        if (!screenshot) glfwSwapBuffers(ws.window);
        // ranSeconds adds up the clamped steps, so the limit counts game time and not wall time. A
        // negative limit means play until the window is closed.
        if (!screenshot && options.seconds >= 0 && ranSeconds >= options.seconds) break;
    }

    if (screenshot) {
        std::vector<std::uint8_t> pixels;
        target->ReadPixels(pixels);
        if (!WritePng(options.screenshotPath, target->width(), target->height(), pixels)) {
            std::fprintf(stderr, "tidepaws: cannot write the screenshot to %s\n", options.screenshotPath.c_str());
            return kExitFailure;
        }
        std::printf("tidepaws: wrote %s (%dx%d, %lld frames, %d draw calls in the last frame)\n", options.screenshotPath.c_str(),
                    target->width(), target->height(), frames, calls);
    }
    // Runs while the world is still alive, since the hook may read it. A false result turns an
    // otherwise good run into a failure.
    if (hooks.finished && !hooks.finished(world, PlayRun{framesRun, &stepStats})) return kExitFailure;
    return kExitOk;
}
}  // namespace

int RunPlay(const PlayOptions& options, const PlayHooks& hooks) {
    // Set before glfwInit, which GLFW allows, so that the reason for a failed start is caught too.
    glfwSetErrorCallback(OnGlfwError);
    // Lives outside Run so that the renderers and the offscreen target are destroyed while the
    // context still exists, also when an exception leaves Run.
    WindowSystem ws;
    if (!glfwInit()) {
        // The same condition decides in main.cpp whether the headless run starts. Change both
        // together, or this line announces a run that does not happen.
        if (options.headlessFallbackSeconds >= 0 && options.screenshotPath.empty())
            std::fprintf(stderr, "tidepaws: no display to open a window on (%s); running %g simulated seconds of autopilot instead\n",
                         g_glfwError.c_str(), options.headlessFallbackSeconds);
        else
            std::fprintf(stderr, "tidepaws: no display to open a window on (%s)\n", g_glfwError.c_str());
        return kExitNoDisplay;
    }
    ws.initialised = true;
    try {
        return Run(options, hooks, ws);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tidepaws: %s\n", e.what());
        return kExitFailure;
    }
}
