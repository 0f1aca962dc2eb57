#pragma once
// The on-screen joystick that steers the character and the boat.
//
// Press anywhere (except on the user interface) and drag: the stick appears where the press began,
// the knob follows the pointer up to the stick's radius, and Direction() is the knob offset divided
// by the radius, so its length is at most 1 and it is zero when released. A finger that goes on
// past the rim drags the whole stick along, so turning back answers at once. Without a press,
// WASD and the arrow keys give a unit direction (W and Up both count as up). A stick fed through
// Input (an input script, the autopilot) overrides both, clamped to length 1 (a recorded one is
// taken as it is: it was clamped when it was recorded); a direction set from
// code (SetScripted, for tests of game code) overrides everything.
//
// The state is refreshed once per frame, on first use: a read from a physics step sees this frame's
// input, not last frame's.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

class Joystick : public Component {
public:
    Joystick() { executionOrder = -500; }  // ahead of game code reading it in Update

    /// How far the knob may travel from the press point, in pixels; 0 sizes it from the screen.
    float radius = 0.0f;
    /// The screen-sized radius, as a share of the screen's shorter side: with the ring drawn a
    /// little outside the knob's travel, the stick is then about a quarter of that side across, as
    /// on phones, and stays out of the way of what it steers.
    float shorterSideShare = 0.1f;
    /// The screen-sized radius at most, in inches at the screen's density (when it is known), so a
    /// big or dense screen keeps a thumb-sized stick: about 2.5 cm across with its ring.
    float maxRadiusInches = 0.43f;

    /// The radius in use now, in pixels: `radius`, or the one sized from the screen.
    float currentRadius() const;
    /// Whether WASD / arrow keys steer while nothing is pressed.
    bool useKeyboard = true;

    /// Length at most 1; zero when released or disabled.
    Vector2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }

    /// Steers from code until ClearScripted(); the direction is clamped to length 1.
    void SetScripted(Vector2 direction);
    void ClearScripted() { scripted_ = false; }
    bool isScripted() const { return scripted_; }

    // For the front end drawing the stick.
    bool isPressed() const { Refresh(); return pressed_; }
    /// Whether the press is what steers: pressed, and no stick fed through Input (an input script,
    /// the autopilot) and no direction set from code overrides it. Only then is there a stick to
    /// show under the finger.
    bool pressSteers() const;
    /// Where the current press began (pixels).
    Vector2 origin() const { Refresh(); return origin_; }
    /// Knob offset from the origin (pixels), length at most currentRadius().
    Vector2 knob() const { Refresh(); return knob_; }
    /// Where to show the stick, for a ring of `ringRadius` pixels round it: its origin, moved in as
    /// far as it must for the ring to lie inside the screen's safe area (Input::safeArea). A press
    /// in a phone's unsafe band, or at the edge of a window, steers from where it began all the
    /// same; only what shows it keeps clear of the edges, where the thumb could not reach it.
    Vector2 ShownOrigin(float ringRadius) const;

    void Update() override { Refresh(); }
    void OnDisable() override;

private:
    void Refresh() const;

    bool scripted_ = false;
    Vector2 scriptedDirection_{};
    mutable long long refreshedFrame_ = -1;
    mutable bool pressed_ = false;
    mutable bool blocked_ = false;  // the held press began on the UI: ignore it until released
    mutable Vector2 origin_{};
    mutable Vector2 knob_{};
    mutable Vector2 direction_{};
};
