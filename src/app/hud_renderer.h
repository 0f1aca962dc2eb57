#pragma once
// Draws the 2D layer over the scene: coloured rectangles and discs (with horizontal, vertical or
// radial fill), rings, and text, all gathered into one vertex list and drawn with one call.
// Coordinates are pixels with the origin at the top left. Needs a current GL context.
#include <string_view>
#include <vector>

#include "app/gl_api.h"
#include "app/hud_font.h"
#include "platform/math/vector.h"

enum class HudFill { None, Horizontal, Vertical, Radial };
enum class HudAlign { Left, Center, Right };

class HudRenderer {
public:
    /// `font` may be unloaded: text is then skipped and everything else still draws.
    explicit HudRenderer(const HudFont& font);
    ~HudRenderer();
    HudRenderer(const HudRenderer&) = delete;
    HudRenderer& operator=(const HudRenderer&) = delete;

    void Begin(int width, int height);
    void Rect(float x, float y, float w, float h, Color c, HudFill fill = HudFill::None, float amount = 1.0f);
    /// A disc, or a ring when `innerFraction` (of the radius) is above 0. Radial fill runs clockwise from the top.
    void Disc(float cx, float cy, float radius, Color c, float innerFraction = 0.0f, HudFill fill = HudFill::None, float amount = 1.0f);
    /// Text whose top edge is at `y`; `x` is its left edge, centre or right edge by `align`.
    void Text(float x, float y, float size, std::string_view utf8, Color c, HudAlign align = HudAlign::Left);
    float TextWidth(std::string_view utf8, float size) const { return font_.loaded() ? font_.Measure(utf8, size) : 0.0f; }
    /// Draws what was gathered; returns the number of draw calls made (0 or 1).
    int End();

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly;                      // position inside the quad, 0..1
        float kind, inner, fill, amount;   // kind: 0 solid, 1 glyph, 2 disc
    };
    void Quad(float x, float y, float w, float h, float u0, float v0, float u1, float v1, Color c, float kind, float inner,
              HudFill fill, float amount);

    const HudFont& font_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, atlas_ = 0;
    GLint screenLoc_ = -1, atlasLoc_ = -1;
    size_t capacityBytes_ = 0;
    std::vector<Vertex> vertices_;
    int width_ = 1, height_ = 1;
};
