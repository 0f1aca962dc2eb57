#pragma once
// The desktop's window: GLFW, one window with an OpenGL 3.3 core context made current, and the GL
// entry points loaded through it. Torn down in order when it goes.
#include <stdexcept>

struct GLFWwindow;

/// There is no display to open a window on; what() says why.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DesktopWindow {
public:
    /// Starts GLFW, opens the window (hidden when `visible` is false, for pictures drawn off
    /// screen) and loads GL. Throws NoDisplayError when GLFW finds no display, std::runtime_error
    /// when the window or a GL entry point is missing.
    DesktopWindow(int width, int height, bool visible);
    /// Closes the window and ends GLFW.
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    GLFWwindow* handle() const { return window_; }
    bool closing() const;
    /// Draw area in pixels (0 x 0 while minimised).
    void FramebufferSize(int& width, int& height) const;
    /// Framebuffer pixels per inch on the monitor the window is shown on (the primary one, unless
    /// full screen), from the size the monitor reports; 0 when it reports none.
    float Dpi() const;
    void Present();
    /// Seconds of wall clock since GLFW started.
    static double Now();

private:
    GLFWwindow* window_ = nullptr;
};
