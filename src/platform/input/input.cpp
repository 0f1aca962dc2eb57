/*
 * Turns queued input into per-frame key, mouse and stick state. The Queue calls only append
 * entries, apart from finger ownership, which changes as touches are queued. BeginFrame drops the
 * previous frame's edges, replays the entries in order through Apply and empties the queue, so
 * later entries build on the state earlier ones left. The static functions at the end read the
 * current world's Input.
 */
#include "platform/input/input.h"

#include <cmath>

#include "platform/scene/world.h"

Input::Input() { queue_.reserve(64); }

void Input::QueueMouse(Vector2 position) { queue_.push_back({Kind::Move, false, 0, position}); }

void Input::QueueMouse(Vector2 position, int button, bool down) {
    if (!ValidButton(button)) return;
    queue_.push_back({Kind::Mouse, down, static_cast<std::uint8_t>(button), position});
}

void Input::QueueKey(KeyCode key, bool down) {
    int i = static_cast<int>(key);
    // Code 0 is refused here just as Bits reads it as idle. The code is stored in one byte, so
    // kKeyCodeCount must not exceed 256.
    if (i <= 0 || i >= kKeyCodeCount) return;
    queue_.push_back({Kind::Key, down, static_cast<std::uint8_t>(i), {}});
}

// Neither checks nor changes finger ownership, so touchHeld() does not reflect touches fed through
// this overload.
void Input::QueueTouch(Vector2 position, TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: QueueMouse(position, 0, true); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: QueueMouse(position); break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: QueueMouse(position, 0, false); break;
    }
}

// If finger 7 is down and 9 follows, 9 is dropped. When 7 lifts, 9 still does not take over,
// because its moves find no owner; only a new Began claims the pointer.
void Input::QueueTouch(long finger, Vector2 position, TouchPhase phase) {
    if (phase == TouchPhase::Began) {
        if (touchOwned_) return;
        touchOwned_ = true;
        touchOwner_ = finger;
    } else if (!touchOwned_ || finger != touchOwner_) {
        return;
    }
    // Ownership ends before the release is applied, so another finger may press within the same
    // frame; the queue keeps the release ahead of that press.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) touchOwned_ = false;
    QueueTouch(position, phase);
}

void Input::QueueStick(Vector2 direction) { queue_.push_back({Kind::Stick, false, 0, direction}); }

// `down` marks a recorded direction on a stick entry.
void Input::QueueRecordedStick(Vector2 direction) { queue_.push_back({Kind::Stick, true, 0, direction}); }

void Input::QueueReleaseAll() {
    // Later moves or lifts of the former owner are then ignored until a finger begins anew.
    touchOwned_ = false;
    queue_.push_back({Kind::ReleaseAll, false, 0, {}});
}

void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    screenWidth_ = width;
    screenHeight_ = height;
}

void Input::SetSafeAreaInsets(const Insets& insets) {
    auto inset = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
    insets_ = {inset(insets.left), inset(insets.bottom), inset(insets.right), inset(insets.top)};
}

Rect Input::safeArea() const {
    const float w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
    const Rect whole{0.0f, 0.0f, w, h};
    const float safeW = w - insets_.left - insets_.right, safeH = h - insets_.bottom - insets_.top;
    // At 1080 x 1920, top and bottom insets of 100 and 60 leave a height of 1760. Insets adding up
    // to 1000 would leave 920, below the 960 limit, so the whole screen is returned; exactly half
    // is still accepted.
    if (safeW < w * 0.5f || safeH < h * 0.5f) return whole;  // not a phone's notch: something is wrong
    return {insets_.left, insets_.bottom, safeW, safeH};
}

void Input::Apply(std::uint8_t& bits, bool down) {
    const bool held = bits & kHeld;
    if (down == held) return;  // a repeated down or a stray up is not an edge
    // A press and release in one frame take the bits from 0 to 3 (held, down) and then to 6 (down,
    // up). The next BeginFrame masks that to 0.
    if (down) bits = static_cast<std::uint8_t>(bits | kHeld | kDown);
    else bits = static_cast<std::uint8_t>((bits & ~kHeld) | kUp);
}

void Input::BeginFrame() {
    for (auto& k : keys_) k &= kHeld;
    for (auto& m : mouse_) m &= kHeld;
    for (const Queued& q : queue_) {
        switch (q.kind) {
            case Kind::Move: pointer_ = q.position; break;
            case Kind::Mouse: {
                pointer_ = q.position;
                std::uint8_t& bits = mouse_[q.code];
                const bool wasHeld = bits & kHeld;
                Apply(bits, q.down);
                if (q.down && !wasHeld) {
                    press_[q.code] = q.position;
                    // Decided once, at the press position, and kept until the next press, so
                    // dragging on or off the interface does not change it. Without a filter it is
                    // false.
                    pressOverUI_[q.code] = filter_ && filter_->IsPointerOverUI(q.position);
                } else if (!q.down && wasHeld) {
                    release_[q.code] = q.position;
                }
                break;
            }
            case Kind::Key: Apply(keys_[q.code], q.down); break;
            case Kind::Stick:
                stick_ = q.position;
                stickInUse_ = true;
                stickRecorded_ = q.down;
                break;
            case Kind::ReleaseAll:
                for (auto& k : keys_) Apply(k, false);
                // Only buttons still held get a release position, taken from the pointer as the
                // entries before this one left it.
                for (int b = 0; b < kMouseButtons; ++b)
                    if (mouse_[static_cast<size_t>(b)] & kHeld) {
                        Apply(mouse_[static_cast<size_t>(b)], false);
                        release_[static_cast<size_t>(b)] = pointer_;
                    }
                break;
        }
    }
    queue_.clear();
}

bool Input::anyKeyHeld() const {
    for (auto k : keys_)
        if (k & kHeld) return true;
    for (auto m : mouse_)
        if (m & kHeld) return true;
    return false;
}

// Mouse buttons count as keys here. A tap that begins and ends within one frame is seen by this
// but not by anyKeyHeld.
bool Input::anyKeyPressed() const {
    for (auto k : keys_)
        if (k & kDown) return true;
    for (auto m : mouse_)
        if (m & kDown) return true;
    return false;
}

namespace {
// Looked up on every call, so the static functions follow a change of current world.
const Input* Current() {
    World* w = World::CurrentOrNull();
    return w ? &w->input() : nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode key) { const Input* i = Current(); return i && i->IsKeyHeld(key); }
bool Input::GetKeyDown(KeyCode key) { const Input* i = Current(); return i && i->WasKeyPressed(key); }
bool Input::GetKeyUp(KeyCode key) { const Input* i = Current(); return i && i->WasKeyReleased(key); }
bool Input::GetMouseButton(int b) { const Input* i = Current(); return i && i->IsMouseHeld(b); }
bool Input::GetMouseButtonDown(int b) { const Input* i = Current(); return i && i->WasMousePressed(b); }
bool Input::GetMouseButtonUp(int b) { const Input* i = Current(); return i && i->WasMouseReleased(b); }
Vector2 Input::mousePosition() { const Input* i = Current(); return i ? i->pointerPosition() : Vector2{}; }
bool Input::anyKey() { const Input* i = Current(); return i && i->anyKeyHeld(); }
bool Input::anyKeyDown() { const Input* i = Current(); return i && i->anyKeyPressed(); }
