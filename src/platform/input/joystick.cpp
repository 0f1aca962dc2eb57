/*
 * Reduces a held pointer, a stick fed through Input, the keyboard or a scripted vector to one
 * steering direction per frame. Refresh() does the work and caches it in mutable members, so the
 * first read in a frame computes the state and later reads reuse it. SetScripted and OnDisable
 * reset the cached frame number to force a fresh computation.
 */
#include "platform/input/joystick.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace {
Vector2 ClampToUnit(Vector2 v) {
    return v.sqrMagnitude() > 1.0f ? v.normalized() : v;
}
}  // namespace

float Joystick::currentRadius() const {
    if (radius > 0.0f) return radius;
    const Input& in = world().input();
    // On a 1080 x 1920 screen a share of 0.1 gives 108 pixels; at 200 dpi a limit of 0.43 inches
    // lowers that to 86.
    float r = static_cast<float>(std::min(in.screenWidth(), in.screenHeight())) * shorterSideShare;
    if (in.screenDpi() > 0.0f && maxRadiusInches > 0.0f) r = std::min(r, in.screenDpi() * maxRadiusInches);
    // The floor of one pixel keeps Refresh() from dividing the knob by zero.
    return std::max(r, 1.0f);
}

Vector2 Joystick::Direction() const {
    Refresh();
    return direction_;
}

bool Joystick::pressSteers() const {
    Refresh();
    return pressed_ && !scripted_ && !world().input().stickInUse();
}

Vector2 Joystick::ShownOrigin(float ringRadius) const {
    Refresh();
    const Rect safe = world().input().safeArea();
    auto inside = [&](float v, float low, float size) {
        // A ring too big for the area is cut to half its size; otherwise the bounds would cross,
        // which std::clamp does not allow.
        const float r = std::min(ringRadius, size * 0.5f);
        return std::clamp(v, low + r, low + size - r);
    };
    return {inside(origin_.x, safe.x, safe.width), inside(origin_.y, safe.y, safe.height)};
}

void Joystick::SetScripted(Vector2 direction) {
    scripted_ = true;
    scriptedDirection_ = ClampToUnit(direction);
    refreshedFrame_ = -1;
}

void Joystick::OnDisable() {
    pressed_ = false;
    blocked_ = false;
    knob_ = {};
    direction_ = {};
    refreshedFrame_ = -1;
}

void Joystick::Refresh() const {
    // Tested before the frame number, so a stick disabled after this frame's refresh still reads
    // zero.
    if (!isActiveAndEnabled()) {
        pressed_ = false;
        knob_ = {};
        direction_ = {};
        return;
    }
    World& w = world();
    if (refreshedFrame_ == w.frameCount()) return;
    refreshedFrame_ = w.frameCount();
    const Input& in = w.input();

    if (in.WasMousePressed(0)) {  // a new press starts over, even if the old one ended this frame
        pressed_ = false;
        blocked_ = false;
    }
    if (in.IsMouseHeld(0)) {
        if (!pressed_ && !blocked_) {
            // Asked once per press: the answer stays in blocked_ or pressed_ until release or a
            // new press.
            if (in.pressStartedOverUI(0)) {
                blocked_ = true;
            } else {
                pressed_ = true;
                origin_ = in.pressPosition(0);
            }
        }
    } else {
        pressed_ = false;
        blocked_ = false;
    }

    const float r = currentRadius();
    if (pressed_) {
        const Vector2 pointer = in.pointerPosition();
        knob_ = Vector2::ClampMagnitude(pointer - origin_, r);
        // With a radius of 100 and the origin at x = 0, a pointer at 150 gives a knob of 100 and
        // moves the origin to 50; going back to 140 gives 90 at once.
        origin_ = pointer - knob_;  // past the rim the stick comes along
    } else {
        knob_ = {};
    }

    if (scripted_) {
        direction_ = scriptedDirection_;
    } else if (in.stickInUse()) {
        direction_ = in.stickRecorded() ? in.stickDirection() : ClampToUnit(in.stickDirection());
    } else if (pressed_) {
        direction_ = ClampToUnit(knob_ / r);
    } else if (useKeyboard) {
        auto held = [&](KeyCode a, KeyCode b) { return in.IsKeyHeld(a) || in.IsKeyHeld(b) ? 1.0f : 0.0f; };
        Vector2 k{held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow),
                  held(KeyCode::W, KeyCode::UpArrow) - held(KeyCode::S, KeyCode::DownArrow)};
        // W with D gives (1, 1), scaled to about (0.71, 0.71), so diagonals are no faster;
        // opposite keys cancel.
        direction_ = k.normalized();
    } else {
        direction_ = {};
    }
}
