#include "app/render/ui_icons.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "app/render/hud_renderer.h"

namespace {
// Draws in a unit square laid over the icon's rectangle: (0, 0) its top left, (1, 1) its bottom
// right, kept square and centred.
class Pen {
public:
    Pen(HudRenderer& hud, float x, float y, float w, float h, Color c)
        : hud_(hud), s_(std::min(w, h)), x0_(x + (w - s_) * 0.5f), y0_(y + (h - s_) * 0.5f), c_(c) {}

    void Rect(float x0, float y0, float x1, float y1) const { hud_.Rect(X(x0), Y(y0), (x1 - x0) * s_, (y1 - y0) * s_, c_); }
    /// A disc of radius r, or a ring when inner (of the radius) is above 0.
    void Disc(float cx, float cy, float r, float inner = 0.0f) const { hud_.Disc(X(cx), Y(cy), r * s_, c_, inner); }
    void Ellipse(float cx, float cy, float rx, float ry, float inner) const {
        hud_.Ellipse(X(cx - rx), Y(cy - ry), 2 * rx * s_, 2 * ry * s_, c_, inner);
    }
    /// A bar of this length and thickness through (cx, cy), turned clockwise by `degrees`.
    void Bar(float cx, float cy, float length, float thickness, float degrees) const {
        Turned(cx, cy, degrees, [&] { Rect(cx - length / 2, cy - thickness / 2, cx + length / 2, cy + thickness / 2); });
    }
    /// A quarter of a ring round (cx, cy), centred on the direction `degrees` clockwise from the right.
    void Arc(float cx, float cy, float r, float inner, float degrees) const {
        HudFillSpec quarter{HudFill::Radial360, 0.25f, 1, true};
        Turned(cx, cy, degrees - 45.0f, [&] { hud_.Disc(X(cx), Y(cy), r * s_, c_, inner, quarter); });
    }

private:
    float X(float u) const { return x0_ + u * s_; }
    float Y(float v) const { return y0_ + v * s_; }
    template <class F>
    void Turned(float cx, float cy, float degrees, F&& draw) const {
        const glm::mat4 was = hud_.placement();
        const glm::vec3 centre(X(cx), Y(cy), 0.0f);
        glm::mat4 turn = glm::translate(was, centre);
        turn = glm::rotate(turn, glm::radians(degrees), glm::vec3(0, 0, 1));
        hud_.SetPlacement(glm::translate(turn, -centre));
        draw();
        hud_.SetPlacement(was);
    }

    HudRenderer& hud_;
    float s_, x0_, y0_;
    Color c_;
};

void Gear(const Pen& p) {
    p.Disc(0.5f, 0.5f, 0.27f, 0.42f);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f, r = glm::radians(a);
        p.Bar(0.5f + 0.3f * std::cos(r), 0.5f + 0.3f * std::sin(r), 0.18f, 0.14f, a);
    }
}

// A box and a cone opening to the right, the cone in steps too small to see.
void Speaker(const Pen& p) {
    p.Rect(0.14f, 0.4f, 0.3f, 0.6f);
    constexpr int kSteps = 8;
    for (int i = 0; i < kSteps; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / kSteps, half = 0.1f + 0.17f * t;
        const float x = 0.3f + 0.16f * static_cast<float>(i) / kSteps;
        p.Rect(x, 0.5f - half, x + 0.16f / kSteps + 0.005f, 0.5f + half);
    }
}

void Phone(const Pen& p) {
    constexpr float l = 0.36f, r = 0.64f, t = 0.18f, b = 0.82f, k = 0.06f;
    p.Rect(l, t, r, t + k);
    p.Rect(l, b - k - 0.05f, r, b);  // a chin below the screen
    p.Rect(l, t, l + k, b);
    p.Rect(r - k, t, r, b);
}

void Shaking(const Pen& p) {
    for (float x : {0.22f, 0.74f}) p.Rect(x, 0.36f, x + 0.05f, 0.64f);
    for (float x : {0.12f, 0.84f}) p.Rect(x, 0.42f, x + 0.05f, 0.58f);
}

void Globe(const Pen& p) {
    p.Disc(0.5f, 0.5f, 0.32f, 0.84f);
    p.Ellipse(0.5f, 0.5f, 0.14f, 0.32f, 0.72f);
    p.Rect(0.47f, 0.18f, 0.53f, 0.82f);
    p.Rect(0.18f, 0.47f, 0.82f, 0.53f);
}

void Cross(const Pen& p, float cx, float cy, float size) {
    p.Bar(cx, cy, size, size * 0.22f, 45.0f);
    p.Bar(cx, cy, size, size * 0.22f, -45.0f);
}
}  // namespace

bool DrawIcon(HudRenderer& hud, float x, float y, float w, float h, std::string_view sprite, Color color) {
    const Pen p(hud, x, y, w, h, color);
    // A switch that is off shows its picture faded under the cross or the stroke, which keep
    // full strength: off reads at a glance, even at a thumb's size.
    const Pen faded(hud, x, y, w, h, {color.r, color.g, color.b, color.a * 0.45f});
    if (sprite == "settings") {
        Gear(p);
    } else if (sprite == "sound_on") {
        Speaker(p);
        p.Arc(0.46f, 0.5f, 0.2f, 0.7f, 0.0f);
        p.Arc(0.46f, 0.5f, 0.34f, 0.8f, 0.0f);
    } else if (sprite == "sound_off") {
        Speaker(faded);
        Cross(p, 0.72f, 0.5f, 0.3f);
    } else if (sprite == "haptic_on" || sprite == "vibration_on") {
        Phone(p);
        Shaking(p);
    } else if (sprite == "haptic_off" || sprite == "vibration_off") {
        Phone(faded);
        p.Bar(0.5f, 0.5f, 0.86f, 0.09f, 45.0f);
    } else if (sprite == "link") {
        Globe(p);
    } else if (sprite == "close") {
        Cross(p, 0.5f, 0.5f, 0.6f);
    } else if (sprite == "quest_target") {
        // A thin ring round the place, wide enough to leave a pad's sign readable inside it, and an
        // arrow head over it pointing down at it.
        p.Disc(0.5f, 0.58f, 0.36f, 0.86f);
        p.Bar(0.43f, 0.11f, 0.2f, 0.08f, 45.0f);
        p.Bar(0.57f, 0.11f, 0.2f, 0.08f, -45.0f);
    } else {
        return false;
    }
    return true;
}
