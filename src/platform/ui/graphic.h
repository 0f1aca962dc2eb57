#pragma once
// Something the front end draws for the UI: a colour (with alpha) and whether it catches presses.
// Image and Text are graphics; fades change color.a.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

class Graphic : public Component {
public:
    Color color = Color::white();
    /// Whether a press on it belongs to the UI (and so does not reach the joystick or what lies below).
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};
