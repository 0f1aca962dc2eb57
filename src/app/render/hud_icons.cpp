#include "app/render/hud_icons.h"

#include <algorithm>
#include <string_view>

#include "app/render/hud_renderer.h"
#include "platform/ui/image.h"

namespace {
// A phone seen from the front with the buzz beside it, or struck through.
void Vibration(HudRenderer& hud, float x, float y, float w, float h, Color c, bool on) {
    const float s = std::min(w, h);
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float pw = s * 0.34f, ph = s * 0.6f;
    const float px = cx - pw * 0.5f, py = cy - ph * 0.5f;
    const float line = s * 0.07f;
    // The body as a frame, with a screen inside and a button below it.
    hud.Rect(px, py, pw, line, c);
    hud.Rect(px, py + ph - line * 1.6f, pw, line * 1.6f, c);
    hud.Rect(px, py, line, ph, c);
    hud.Rect(px + pw - line, py, line, ph, c);
    hud.Disc(cx, py + ph - line * 0.8f, line * 0.45f, {0.1f, 0.16f, 0.3f, c.a});
    if (on) {
        // Two short strokes either side.
        for (float side : {-1.0f, 1.0f}) {
            const float bx = cx + side * (pw * 0.5f + s * 0.1f) - line * 0.5f;
            hud.Rect(bx, cy - s * 0.16f, line, s * 0.32f, c);
            const float ox = cx + side * (pw * 0.5f + s * 0.21f) - line * 0.5f;
            hud.Rect(ox, cy - s * 0.09f, line, s * 0.18f, c);
        }
        return;
    }
    // Struck through from top left to bottom right, in small steps.
    const Color strike{1.0f, 0.35f, 0.3f, c.a};
    const int steps = 14;
    for (int i = 0; i < steps; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(steps);
        hud.Disc(x + w * (0.18f + 0.64f * u), y + h * (0.18f + 0.64f * u), line * 0.75f, strike);
    }
}
}  // namespace

bool DrawIcon(HudRenderer& hud, float x, float y, float w, float h, const Image& image) {
    const std::string_view sprite = image.sprite;
    if (sprite == "vibration_on" || sprite == "vibration_off") {
        Vibration(hud, x, y, w, h, image.color, sprite == "vibration_on");
        return true;
    }
    return false;
}
