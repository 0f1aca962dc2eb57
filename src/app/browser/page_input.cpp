#include "app/browser/page_input.h"

#include <emscripten/html5.h>

#include <utility>

#include "app/browser/dom_key.h"
#include "app/browser/page_canvas.h"
#include "platform/input/input.h"

namespace {
constexpr const char* kCanvas = "#canvas";
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// Client (CSS) coordinates, y down, to drawing-buffer pixels, y up. The canvas fills the
// viewport from its top-left corner.
Vector2 ToScreen(const PageCanvas& canvas, long clientX, long clientY) {
    const float sx = canvas.cssWidth() > 0 ? static_cast<float>(canvas.width() / canvas.cssWidth()) : 1.0f;
    const float sy = canvas.cssHeight() > 0 ? static_cast<float>(canvas.height() / canvas.cssHeight()) : 1.0f;
    return {static_cast<float>(clientX) * sx, static_cast<float>(canvas.height()) - static_cast<float>(clientY) * sy};
}

// The page's mouse buttons (0 main, 1 middle, 2 secondary) in the engine's order (1 secondary, 2
// middle).
int EngineButton(unsigned short button) { return button == 1 ? 2 : button == 2 ? 1 : button; }
}  // namespace

PageInput::PageInput(Input& input, const PageCanvas& canvas, std::function<void()> onGesture, std::function<void(bool)> onHidden)
    : input_(input), canvas_(canvas), onGesture_(std::move(onGesture)), onHidden_(std::move(onHidden)) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    // A press starts on the canvas; the drag and the release are followed wherever they go.
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kWindow, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kWindow, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(kWindow, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(kWindow, this, EM_TRUE, OnKey);
    // What is held when the page loses the player's attention is let go of: its release would
    // never arrive.
    emscripten_set_blur_callback(kWindow, this, EM_TRUE, OnBlur);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
}

PageInput::~PageInput() { emscripten_html5_remove_all_event_listeners(); }

bool PageInput::TakeDebugToggle() { return std::exchange(debugToggled_, false); }

int PageInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    static_cast<PageInput*>(self)->Touch(type, *event);
    return EM_TRUE;  // the page neither scrolls, zooms nor makes mouse events of it
}

int PageInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    static_cast<PageInput*>(self)->Mouse(type, *event);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;  // a press on the canvas selects nothing
}

int PageInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    return static_cast<PageInput*>(self)->Key(type, *event);
}

int PageInput::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<PageInput*>(self)->LetGo();
    return EM_FALSE;
}

int PageInput::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    PageInput& page = *static_cast<PageInput*>(self);
    if (event->hidden) page.LetGo();
    if (page.onHidden_) page.onHidden_(event->hidden);
    return EM_FALSE;
}

void PageInput::Touch(int type, const EmscriptenTouchEvent& event) {
    const bool lifted = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART   ? TouchPhase::Began
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE  ? TouchPhase::Moved
                             : type == EMSCRIPTEN_EVENT_TOUCHEND   ? TouchPhase::Ended
                                                                   : TouchPhase::Canceled;
    int down = 0;
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& t = event.touches[i];
        if (!(lifted && t.isChanged)) ++down;
        if (t.isChanged) input_.QueueTouch(t.identifier, ToScreen(canvas_, t.clientX, t.clientY), phase);
    }
    // Three fingers together are the debug view's gesture, toggled as the third one lands.
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && down >= 3 && fingers_ < 3) debugToggled_ = !debugToggled_;
    fingers_ = down;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND && onGesture_) onGesture_();
}

void PageInput::Mouse(int type, const EmscriptenMouseEvent& event) {
    // A phone's browser may still send mouse events of its own for a touch; the finger wins.
    if (input_.touchHeld() || fingers_ > 0) return;
    const Vector2 at = ToScreen(canvas_, event.clientX, event.clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        input_.QueueMouse(at);
        return;
    }
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    input_.QueueMouse(at, EngineButton(event.button), down);
    if (down && onGesture_) onGesture_();
}

bool PageInput::Key(int type, const EmscriptenKeyboardEvent& event) {
    const KeyCode key = KeyCodeFromDomCode(event.code);
    if (key == KeyCode::None || event.ctrlKey || event.metaKey || event.altKey) return false;  // the browser's own shortcuts
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down && onGesture_) onGesture_();
    if (event.repeat) return true;
    if (down && key == KeyCode::F3) debugToggled_ = !debugToggled_;
    input_.QueueKey(key, down);
    return true;  // arrows and space do not scroll, F3 does not search the page
}

void PageInput::LetGo() {
    fingers_ = 0;
    input_.QueueReleaseAll();
}
