#pragma once
// The on-screen joystick as the player works it: pressing anywhere puts the stick's base under the
// finger (or mouse), dragging moves the knob, which follows up to the stick's radius. Keys (WASD
// and arrows) steer the same stick while nothing is pressed. Screen pixels, y down; the direction
// it reports is y up, of length at most 1, and zero when released.
#include "platform/math/vector.h"

class JoystickGesture {
public:
    /// Reach of the knob from the base, in pixels.
    float radius = 90.0f;

    void Press(Vector2 screen);
    void Drag(Vector2 screen);
    void Release();
    /// Keys currently held; they count only while no press is active.
    void SetKeys(bool up, bool down, bool left, bool right);

    bool pressed() const { return pressed_; }
    Vector2 base() const { return base_; }
    /// The knob's screen position: the pointer, clamped to the radius around the base.
    Vector2 knob() const;
    /// Stick direction, y up, length in [0, 1].
    Vector2 Direction() const;

private:
    bool pressed_ = false;
    Vector2 base_, pointer_;
    Vector2 keys_;
};
