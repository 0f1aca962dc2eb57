#pragma once
// Draws the scene's user interface through the HUD renderer: the on-screen stick while a finger
// holds it and steers, and every live Image and Text, which come in three kinds:
//   - on a world-space canvas: flat in the plane of their object, sized in world units;
//   - under a WorldLabel: facing the screen at the label's projected point, in canvas pixels;
//   - on the screen: placed by their RectTransform.
// World-space ones draw first, in the HUD's world layer (hidden behind solid shapes), then labels
// and the screen on top, each by canvas sortingOrder and then scene order. Labels fade out with
// their distance from the eye (see WorldLabel) and are left out where they would overlap the
// screen's own interface or the held stick, which must always read clearly. The gathered lists
// are kept between frames, so a steady frame allocates nothing.
#include <vector>

#include "app/render/render_view.h"

class World;
class HudRenderer;
class Graphic;
class Canvas;
class WorldLabel;
struct Rect;
class Text;
class Image;

class UiDrawer {
public:
    /// Call between HudRenderer::Begin and End.
    void Draw(const World& world, HudRenderer& hud, const RenderView& view);

    /// The stick's ring is drawn this much wider than the knob's travel.
    static constexpr float kJoystickRing = 1.15f;

    /// Whether a rectangle of HUD pixels (y down) overlaps the interface the last Draw put on
    /// the screen (or the held stick).
    bool CoversHud(float x, float y, float w, float h) const { return CoversHud(ScreenRect{x, y, w, h}); }

    /// A text of a world label as the last Draw put it on the screen: its box in HUD pixels (y
    /// down) and the size its letters were drawn at.
    struct ShownText {
        const Text* text;
        float x, y, w, h, size;
    };
    const std::vector<ShownText>& shownLabelTexts() const { return shownTexts_; }

private:
    enum Mode { kWorldPlane = 0, kLabel = 1, kScreen = 2 };
    /// Screen elements at least this opaque hide what lies behind them: labels keep out.
    static constexpr float kCoveringAlpha = 0.1f;
    /// A rectangle in HUD pixels (y down), and the size its text is drawn at per font point.
    struct ScreenRect {
        float x = 0, y = 0, w = 0, h = 0;
        float textScale = 1;
    };
    struct Entry {
        const Graphic* graphic;
        const Canvas* canvas;
        const WorldLabel* label;
        int mode, sorting, sequence;
    };
    void Visit(const class SceneObject& o, const Canvas* canvas, const WorldLabel* label);
    static bool PlaceOnScreen(const HudRenderer& hud, const Entry& e, ScreenRect& out);
    static bool PlaceLabel(const HudRenderer& hud, const Entry& e, const RenderView& view, ScreenRect& out);
    bool CoversHud(const ScreenRect& r) const;
    void DrawScreen(HudRenderer& hud, const Entry& e) const;
    void DrawLabel(HudRenderer& hud, const Entry& e, const RenderView& view);
    void DrawWorldPlane(HudRenderer& hud, const Entry& e, const RenderView& view) const;
    static void DrawJoystick(const World& world, HudRenderer& hud);

    std::vector<Entry> entries_;
    std::vector<ScreenRect> hudRects_;
    std::vector<ShownText> shownTexts_;
    int sequence_ = 0;
};

/// Draws a (rich) text block inside a rectangle given in the HUD's placement space (y down).
/// Colour tags (<color=orange>, <color=#rrggbb>) tint their part; other tags are left out.
/// `alpha` multiplies the text's own.
void DrawTextBlock(HudRenderer& hud, float x, float y, float w, float h, const Text& text, float size, float alpha = 1.0f);
/// Draws an image as a rectangle, disc or ring (by its sprite's name) with its fill, or as one of
/// the icons when its sprite names one (ui_icons.h); `alpha` multiplies the image's own.
void DrawImage(HudRenderer& hud, float x, float y, float w, float h, const Image& image, float alpha = 1.0f);
