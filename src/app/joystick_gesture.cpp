/*
 * Keeps the press point, the latest pointer and the held keys, and works out the knob and the
 * direction from them on request.
 */
#include "app/joystick_gesture.h"

void JoystickGesture::Press(Vector2 screen) {
    pressed_ = true;
    base_ = pointer_ = screen;
}

void JoystickGesture::Drag(Vector2 screen) {
    if (pressed_) pointer_ = screen;
}

void JoystickGesture::Release() { pressed_ = false; }

void JoystickGesture::SetKeys(bool up, bool down, bool left, bool right) {
    keys_ = Vector2{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)}.normalized();
}

Vector2 JoystickGesture::knob() const {
    if (!pressed_) return base_;
    return base_ + Vector2::ClampMagnitude(pointer_ - base_, radius);
}

Vector2 JoystickGesture::Direction() const {
    if (!pressed_) return keys_;
    if (radius <= 0.0f) return {};
    // With a radius of 90, a pointer 45 pixels above the base gives d = (0, -0.5), reported as (0,
    // 0.5).
    Vector2 d = (knob() - base_) / radius;
    return Vector2::ClampMagnitude({d.x, -d.y}, 1.0f);
}
