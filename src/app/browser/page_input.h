#pragma once
// The page's events to the game's input, as they come: fingers on the canvas (the first one down
// is the stick, see Input::QueueTouch), the mouse, and keys (by their place on the keyboard). The
// page does not scroll, zoom or select text under a finger, since every touch on the canvas is
// taken. Mapped to the drawing buffer's pixels, y up, like the desktop window's events.
//
// Besides the game's input: F3 or a three-finger tap toggles the debug view, the first touch,
// click or key is the gesture that browsers require before a page may play sound, and the page
// going out of sight and back (another tab, the phone locked) is told to whoever stops the game.
#include <functional>

class Input;
class PageCanvas;
struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenFocusEvent;
struct EmscriptenVisibilityChangeEvent;

class PageInput {
public:
    /// Installs the page's event handlers; `input` and `canvas` must outlive the object.
    /// `onGesture` is called from inside each touch-end, mouse-down and key-down event, `onHidden`
    /// with true when the page goes out of sight (what is held is let go of first) and false when
    /// it is back.
    PageInput(Input& input, const PageCanvas& canvas, std::function<void()> onGesture, std::function<void(bool)> onHidden);
    /// Removes the handlers.
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    /// Whether the player asked to show or hide the debug view since the last call.
    bool TakeDebugToggle();

private:
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int OnBlur(int type, const EmscriptenFocusEvent* event, void* self);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    void Touch(int type, const EmscriptenTouchEvent& event);
    void Mouse(int type, const EmscriptenMouseEvent& event);
    bool Key(int type, const EmscriptenKeyboardEvent& event);
    void LetGo();

    Input& input_;
    const PageCanvas& canvas_;
    std::function<void()> onGesture_;
    std::function<void(bool)> onHidden_;
    int fingers_ = 0;
    bool debugToggled_ = false;
};
