/*
 * Ties GLFW, one window and its OpenGL context to the lifetime of a single object. The constructor
 * goes through start, hints, window, context and entry points in that order, as each step needs
 * the one before. GLFW reports errors through a callback, which stores the text for the exceptions
 * thrown here.
 */
#include "app/desktop/desktop_window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <string>

#include "app/render/gl_api.h"

namespace {
std::string g_glfwError;
void OnGlfwError(int code, const char* text) { g_glfwError = text ? text : ("error " + std::to_string(code)); }

// Ends GLFW if the window cannot be made, as the destructor does once it is.
struct Terminate {
    // A constructor that throws never gets its destructor run, so this guard covers the gap until
    // it is disarmed.
    bool armed = true;
    ~Terminate() {
        if (armed) glfwTerminate();
    }
};
}  // namespace

DesktopWindow::DesktopWindow(int width, int height, bool visible) {
    // Installed before glfwInit so that the reason for a failed start is caught too.
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) throw NoDisplayError(g_glfwError);
    Terminate terminate;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, visible ? 4 : 0);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    window_ = glfwCreateWindow(width, height, "Tidepaws", nullptr, nullptr);
    if (!window_) throw std::runtime_error("cannot open an OpenGL 3.3 window: " + g_glfwError);
    // Must precede gl::Load, because glfwGetProcAddress needs a current context.
    glfwMakeContextCurrent(window_);
    std::string missing;
    if (!gl::Load(reinterpret_cast<gl::ProcLookup>(glfwGetProcAddress), missing)) {
        // The guard then ends GLFW as the exception leaves.
        glfwDestroyWindow(window_);
        throw std::runtime_error("the OpenGL driver lacks " + missing);
    }
    // Makes Present wait for the display's refresh.
    glfwSwapInterval(1);
    terminate.armed = false;
}

DesktopWindow::~DesktopWindow() {
    glfwDestroyWindow(window_);
    glfwTerminate();
}

bool DesktopWindow::closing() const { return glfwWindowShouldClose(window_); }

void DesktopWindow::FramebufferSize(int& width, int& height) const { glfwGetFramebufferSize(window_, &width, &height); }

float DesktopWindow::Dpi() const {
    GLFWmonitor* monitor = glfwGetWindowMonitor(window_);
    if (!monitor) monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    int widthMm = 0, heightMm = 0;
    if (monitor) glfwGetMonitorPhysicalSize(monitor, &widthMm, &heightMm);
    if (!mode || widthMm <= 0 || mode->width <= 0) return 0.0f;
    // The mode counts screen coordinates; a HiDPI framebuffer has more pixels than that.
    int windowW = 0, windowH = 0, fbW = 0, fbH = 0;
    glfwGetWindowSize(window_, &windowW, &windowH);
    glfwGetFramebufferSize(window_, &fbW, &fbH);
    const float pixelsPerCoordinate = windowW > 0 && fbW > 0 ? static_cast<float>(fbW) / static_cast<float>(windowW) : 1.0f;
    // A mode 1920 wide on a 508 mm monitor is 1920 / 20 inches = 96; with a framebuffer twice the
    // window's width the result is 192.
    return static_cast<float>(mode->width) / (static_cast<float>(widthMm) / 25.4f) * pixelsPerCoordinate;
}

void DesktopWindow::Present() { glfwSwapBuffers(window_); }

double DesktopWindow::Now() { return glfwGetTime(); }
