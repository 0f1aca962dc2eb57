#pragma once
// Draws the 2D layer over the scene: coloured rectangles and discs (with horizontal, vertical or
// radial fill), rings, and text, all gathered into one vertex list and drawn with at most two calls:
// what lies in the world first, tested against the scene's depth so solid things hide it, then the
// screen layer on top of everything.
//
// Shapes are given in a placement space, y down: by default screen pixels with the origin at the
// top left. SetPlacement() maps that space anywhere in clip space, so flat UI lying in the 3D world
// (a pad's ring on the ground) goes through the same list, perspective-correct.
// Needs a current GL context.
#include <glm/mat4x4.hpp>

#include <string_view>
#include <vector>

#include "app/render/gl_api.h"
#include "app/render/hud_font.h"
#include "platform/math/vector.h"

enum class HudFill { None, Horizontal, Vertical, Radial360, Radial180, Radial90 };
enum class HudAlign { Left, Center, Right };

/// How much of a shape shows. Origins and direction read as the UI's Image has them: Horizontal
/// 0 left / 1 right; Vertical 0 bottom / 1 top; Radial360 starts at 0 bottom, 1 right, 2 top, 3 left;
/// Radial180 pivots on 0 the bottom, 1 the left, 2 the top, 3 the right edge; Radial90 on 0 the
/// bottom-left, 1 top-left, 2 top-right, 3 bottom-right corner.
struct HudFillSpec {
    HudFill method = HudFill::None;
    float amount = 1.0f;
    int origin = 0;
    bool clockwise = true;
};

class HudRenderer {
public:
    /// `font` may be unloaded: text is then skipped and everything else still draws.
    explicit HudRenderer(const HudFont& font);
    ~HudRenderer();
    HudRenderer(const HudRenderer&) = delete;
    HudRenderer& operator=(const HudRenderer&) = delete;

    void Begin(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    /// Later shapes are placed through `toClip` (their coordinates are x right, y down).
    void SetPlacement(const glm::mat4& toClip) { placement_ = toClip; }
    /// Back to screen pixels, origin top left.
    void ResetPlacement() { placement_ = screen_; }
    const glm::mat4& placement() const { return placement_; }
    /// Shapes gathered before this call lie in the world and are hidden behind the scene's solid
    /// shapes; shapes after it draw on top. Only the first call in a frame counts; a frame without
    /// it is all screen layer.
    void BeginScreenLayer();

    void Rect(float x, float y, float w, float h, Color c, const HudFillSpec& fill = {});
    /// A disc, or a ring when `innerFraction` (of the radius) is above 0.
    void Disc(float cx, float cy, float radius, Color c, float innerFraction = 0.0f, const HudFillSpec& fill = {});
    /// An ellipse filling the rectangle (a ring when innerFraction > 0).
    void Ellipse(float x, float y, float w, float h, Color c, float innerFraction = 0.0f, const HudFillSpec& fill = {});
    /// One glyph run whose top edge is at `y`; `x` is its left edge, centre or right edge by `align`.
    /// Returns the pen position after it.
    float Text(float x, float y, float size, std::string_view utf8, Color c, HudAlign align = HudAlign::Left);
    float TextWidth(std::string_view utf8, float size) const { return font_.loaded() ? font_.Measure(utf8, size) : 0.0f; }
    /// Line height for a font size.
    static float LineHeight(float size) { return size * 1.17f; }
    /// Draws what was gathered into the bound framebuffer, whose depth buffer still holds the
    /// scene; returns the number of draw calls made (0 to 2).
    int End();

private:
    struct Vertex {
        float cx, cy, cz, cw;             // clip position
        float u, v;
        float r, g, b, a;
        float lx, ly;                     // position inside the quad, 0..1, y down
        float kind, inner, fill, amount;  // kind: 0 solid, 1 glyph, 2 ellipse
        float origin, clockwise;
    };
    void Quad(float x, float y, float w, float h, float u0, float v0, float u1, float v1, Color c, float kind, float inner,
              const HudFillSpec& fill);

    const HudFont& font_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, atlas_ = 0;
    GLint atlasLoc_ = -1;
    size_t capacityBytes_ = 0;
    std::vector<Vertex> vertices_;
    size_t worldVertices_ = 0;
    bool screenLayer_ = false;
    int width_ = 1, height_ = 1;
    glm::mat4 screen_{1.0f}, placement_{1.0f};
};
