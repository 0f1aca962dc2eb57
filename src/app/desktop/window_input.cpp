/*
 * Translates GLFW's window callbacks into queued events on an Input. The Input travels in the
 * window's user pointer, which each callback reads back and checks for null. Positions go through
 * ToScreen on the way, so moves and clicks share one coordinate system.
 */
#include "app/desktop/window_input.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/input/input.h"

namespace {
// The ranges rely on KeyCode keeping letters, digits and function keys consecutive: C is A + 2 on
// both sides. Unlisted keys become None, which OnKey drops.
KeyCode MapKey(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - GLFW_KEY_A));
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - GLFW_KEY_0));
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - GLFW_KEY_F1));
    switch (key) {
        case GLFW_KEY_SPACE: return KeyCode::Space;
        case GLFW_KEY_ESCAPE: return KeyCode::Escape;
        case GLFW_KEY_ENTER: return KeyCode::Return;
        case GLFW_KEY_TAB: return KeyCode::Tab;
        case GLFW_KEY_BACKSPACE: return KeyCode::Backspace;
        case GLFW_KEY_LEFT_SHIFT: return KeyCode::LeftShift;
        case GLFW_KEY_UP: return KeyCode::UpArrow;
        case GLFW_KEY_DOWN: return KeyCode::DownArrow;
        case GLFW_KEY_LEFT: return KeyCode::LeftArrow;
        case GLFW_KEY_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

Input* InputOf(GLFWwindow* w) { return static_cast<Input*>(glfwGetWindowUserPointer(w)); }

// Window units, y down -> framebuffer pixels, y up (the engine's screen points).
Vector2 ToScreen(GLFWwindow* w, double x, double y) {
    int ww = 1, wh = 1, fw = 1, fh = 1;
    glfwGetWindowSize(w, &ww, &wh);
    glfwGetFramebufferSize(w, &fw, &fh);
    float sx = ww > 0 ? static_cast<float>(fw) / ww : 1.0f, sy = wh > 0 ? static_cast<float>(fh) / wh : 1.0f;
    // In a 540 x 960 window with a 1080 x 1920 framebuffer, the point (100, 200) becomes (200,
    // 1520).
    return {static_cast<float>(x) * sx, static_cast<float>(fh) - static_cast<float>(y) * sy};
}

Vector2 Cursor(GLFWwindow* w) {
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    return ToScreen(w, x, y);
}

void OnKey(GLFWwindow* w, int key, int, int action, int) {
    Input* in = InputOf(w);
    KeyCode k = MapKey(key);
    // Repeats are dropped because a held key was already queued as pressed.
    if (!in || k == KeyCode::None || action == GLFW_REPEAT) return;
    in->QueueKey(k, action == GLFW_PRESS);
}

void OnButton(GLFWwindow* w, int button, int action, int) {
    Input* in = InputOf(w);
    if (!in || button < 0 || button >= Input::kMouseButtons) return;
    // GLFW numbers right before middle, as Input does: 1 secondary (right), 2 middle.
    in->QueueMouse(Cursor(w), button, action == GLFW_PRESS);
}

void OnCursor(GLFWwindow* w, double x, double y) {
    if (Input* in = InputOf(w)) in->QueueMouse(ToScreen(w, x, y));
}

void OnFocus(GLFWwindow* w, int focused) {
    // Keeps keys and buttons from staying held while another window has the focus.
    if (Input* in = InputOf(w); in && !focused) in->QueueReleaseAll();
}
}  // namespace

void AttachWindowInput(GLFWwindow* window, Input* input) {
    // Set before the callbacks, so the first event already finds its Input.
    glfwSetWindowUserPointer(window, input);
    glfwSetKeyCallback(window, OnKey);
    glfwSetMouseButtonCallback(window, OnButton);
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetWindowFocusCallback(window, OnFocus);
}

// The window must still exist here, so call this before it is destroyed.
void DetachWindowInput(GLFWwindow* window) {
    glfwSetKeyCallback(window, nullptr);
    glfwSetMouseButtonCallback(window, nullptr);
    glfwSetCursorPosCallback(window, nullptr);
    glfwSetWindowFocusCallback(window, nullptr);
    glfwSetWindowUserPointer(window, nullptr);
}
