#pragma once
// Draws the scene's user interface through the HUD renderer: the on-screen stick while it is held,
// and every live Image and Text, which come in three kinds:
//   - on a world-space canvas: flat in the plane of their object, sized in world units;
//   - under a WorldLabel: facing the screen at the label's projected point, in canvas pixels;
//   - on the screen: placed by their RectTransform.
// World-space ones draw first, in the HUD's world layer (hidden behind solid shapes), then labels
// and the screen on top, each by canvas sortingOrder and then scene order. The gathered list is kept between frames, so a steady frame allocates nothing.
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

private:
    enum Mode { kWorldPlane = 0, kLabel = 1, kScreen = 2 };
    struct Entry {
        const Graphic* graphic;
        const Canvas* canvas;
        const WorldLabel* label;
        int mode, sorting, sequence;
    };
    void Visit(const class SceneObject& o, const Canvas* canvas, const WorldLabel* label);
    void DrawScreen(HudRenderer& hud, const Entry& e) const;
    void DrawLabel(HudRenderer& hud, const Entry& e, const RenderView& view) const;
    void DrawWorldPlane(HudRenderer& hud, const Entry& e, const RenderView& view) const;
    static void DrawJoystick(const World& world, HudRenderer& hud);

    std::vector<Entry> entries_;
    int sequence_ = 0;
};

/// Draws a (rich) text block inside a rectangle given in the HUD's placement space (y down).
/// Colour tags (<color=orange>, <color=#rrggbb>) tint their part; other tags are left out.
void DrawTextBlock(HudRenderer& hud, float x, float y, float w, float h, const Text& text, float size);
/// Draws an image as a rectangle, disc or ring (by its sprite's name) with its fill, or as one of
/// the icons when its sprite names one (ui_icons.h).
void DrawImage(HudRenderer& hud, float x, float y, float w, float h, const Image& image);
