#pragma once
// Keyboard, mouse and touch state of one world.
//
// The front end (window, input script, autopilot, test) queues what happened: QueueMouse,
// QueueKey, QueueTouch, QueueStick. The world calls BeginFrame() first thing in every frame; it applies the queue in order
// and so makes the state of the new frame current. "Down" and "Up" edges are true for exactly the
// frame in which the change was applied; a press and a release queued within one frame give both
// edges in that frame, and the button is not held afterwards.
//
// Coordinates are pixels with the origin at the bottom-left of the screen. A touch is mouse button 0.
// Game code reads the current world's state through the static facade (Input::GetKey, ...).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/math/vector.h"
#include "platform/ui/rect.h"

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// Tells whether a screen point lies on the user interface, so a press there is the UI's and not
/// the joystick's. The UI event system installs one.
class IPointerFilter {
public:
    virtual ~IPointerFilter() = default;
    virtual bool IsPointerOverUI(Vector2 screenPoint) const = 0;
};

/// How far in from each edge of the screen, in pixels.
struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const Insets&) const = default;
};

class Input {
public:
    static constexpr int kMouseButtons = 3;  // 0 primary (and touch), 1 secondary, 2 middle

    Input();

    // ---- Feeding (front end, scripts, tests). Takes effect at the next BeginFrame.
    /// The pointer moved to `position`.
    void QueueMouse(Vector2 position);
    /// A button went down or up at `position`. Buttons outside 0..2 are ignored.
    void QueueMouse(Vector2 position, int button, bool down);
    void QueueKey(KeyCode key, bool down);
    /// One finger: Began presses mouse 0, Moved/Stationary move it, Ended/Canceled release it.
    void QueueTouch(Vector2 position, TouchPhase phase);
    /// One of several fingers, told apart by `finger` (any id the screen gives, stable while the
    /// finger is down). The first finger down owns mouse 0 until it lifts; fingers that come down
    /// while it is held are not the pointer at all, so a second thumb never moves or lets go of
    /// the stick. After the owner lifts, the next finger to come down owns it.
    void QueueTouch(long finger, Vector2 position, TouchPhase phase);
    /// Whether a finger owns mouse 0 (queued, not yet applied counts).
    bool touchHeld() const { return touchOwned_; }
    /// A stick that is not a finger on the screen (an input script, the autopilot, a gamepad) moved
    /// to `direction`. From the frame it arrives in, the stick stays where it was last put and
    /// steers the Joystick in place of the pointer and the keys.
    void QueueStick(Vector2 direction);
    /// The same for a direction exactly as a joystick gave it in another run (a recorded session):
    /// it is at most 1 long already and steers as it is. Cut to length 1 again, a direction that
    /// is 1 long in single precision could move by its last bit, and a replay would drift.
    void QueueRecordedStick(Vector2 direction);
    /// Everything held is released (the window lost focus), and no finger owns the pointer any
    /// more. The stick stays: no finger holds it.
    void QueueReleaseAll();
    /// The screen the game draws to, in pixels; applies at once. Non-positive sizes are ignored.
    void SetScreenSize(int width, int height);
    /// How many of those pixels make an inch on the real screen; 0 (the default) when unknown.
    void SetScreenDpi(float dotsPerInch) { screenDpi_ = dotsPerInch > 0.0f ? dotsPerInch : 0.0f; }
    /// How far in from each edge, in pixels, a notch, rounded corners or the home indicator
    /// reach (a phone's browser tells the page); none on a desktop. Whatever the screen's size
    /// later, they stay these pixels. Nonsense (negative, not a number) reads as none.
    void SetSafeAreaInsets(const Insets& insets);
    const Insets& safeAreaInsets() const { return insets_; }
    /// What is left of the screen inside the insets, in pixels from its bottom-left corner; the
    /// whole screen when insets would leave less than half of it either way.
    Rect safeArea() const;

    /// Applies the queue: the state of the new frame. Called by the world.
    void BeginFrame();

    // ---- State of the current frame
    bool IsKeyHeld(KeyCode key) const { return Bits(key) & kHeld; }
    bool WasKeyPressed(KeyCode key) const { return Bits(key) & kDown; }
    bool WasKeyReleased(KeyCode key) const { return Bits(key) & kUp; }
    bool IsMouseHeld(int button) const { return MouseBits(button) & kHeld; }
    bool WasMousePressed(int button) const { return MouseBits(button) & kDown; }
    bool WasMouseReleased(int button) const { return MouseBits(button) & kUp; }
    bool anyKeyHeld() const;
    bool anyKeyPressed() const;

    Vector2 pointerPosition() const { return pointer_; }
    /// Whether a stick has been fed (QueueStick), and where it stands, as it was fed.
    bool stickInUse() const { return stickInUse_; }
    Vector2 stickDirection() const { return stick_; }
    /// Whether the stick was last fed by QueueRecordedStick: its direction is not to be cut again.
    bool stickRecorded() const { return stickRecorded_; }
    /// Where the button last went down / up.
    Vector2 pressPosition(int button) const { return ValidButton(button) ? press_[button] : Vector2{}; }
    Vector2 releasePosition(int button) const { return ValidButton(button) ? release_[button] : Vector2{}; }
    /// Whether the last press of the button landed on the user interface (see IPointerFilter).
    bool pressStartedOverUI(int button) const { return ValidButton(button) && pressOverUI_[button]; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    float screenDpi() const { return screenDpi_; }

    /// The filter consulted when a press is applied; nullptr for none. Not owned.
    void SetPointerFilter(const IPointerFilter* filter) { filter_ = filter; }
    const IPointerFilter* pointerFilter() const { return filter_; }

    // ---- Facade on the current world, for game code. Without a current world they read as idle.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static bool anyKey();
    static bool anyKeyDown();

private:
    enum : std::uint8_t { kHeld = 1, kDown = 2, kUp = 4 };
    enum class Kind : std::uint8_t { Move, Mouse, Key, Stick, ReleaseAll };
    struct Queued {
        Kind kind;
        bool down;
        std::uint8_t code;
        Vector2 position;
    };
    static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }
    std::uint8_t Bits(KeyCode key) const {
        int i = static_cast<int>(key);
        return i > 0 && i < kKeyCodeCount ? keys_[static_cast<size_t>(i)] : 0;
    }
    std::uint8_t MouseBits(int b) const { return ValidButton(b) ? mouse_[static_cast<size_t>(b)] : 0; }
    static void Apply(std::uint8_t& bits, bool down);

    std::vector<Queued> queue_;  // reserved once; keeps its capacity between frames
    std::array<std::uint8_t, kKeyCodeCount> keys_{};
    std::array<std::uint8_t, kMouseButtons> mouse_{};
    std::array<Vector2, kMouseButtons> press_{};
    std::array<Vector2, kMouseButtons> release_{};
    std::array<bool, kMouseButtons> pressOverUI_{};
    Vector2 pointer_{};
    Vector2 stick_{};
    bool stickInUse_ = false;
    bool stickRecorded_ = false;
    bool touchOwned_ = false;
    long touchOwner_ = 0;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    float screenDpi_ = 0.0f;
    Insets insets_;
    const IPointerFilter* filter_ = nullptr;
};
