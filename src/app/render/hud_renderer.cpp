/*
 * Gathers shapes as triangles on the CPU and draws them with one program and one texture. Each
 * shape ends in Quad(), which applies the current placement at once, so changing the placement
 * affects later shapes only. A frame runs from Begin() through the shape calls to End(), and
 * BeginScreenLayer() marks the vertex index where the depth-tested part stops. Colour, shape kind
 * and fill travel in the vertices, not in uniforms, which is what lets unlike shapes share a draw
 * call.
 */
#include "app/render/hud_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstddef>

namespace {
// Clip positions pass through untouched because Quad() has already applied the placement. They
// keep their w, so the GPU interpolates the texture and local coordinates correctly on tilted
// quads.
constexpr const char* kHudVertex =
    "layout(location = 0) in vec4 aClip;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in vec2 aLocal;\n"
    "layout(location = 4) in vec4 aShape;\n"
    "layout(location = 5) in vec2 aFill;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out vec2 vLocal;\n"
    "out vec4 vShape;\n"
    "out vec2 vFill;\n"
    "void main() {\n"
    "    vUv = aUv;\n"
    "    vColor = aColor;\n"
    "    vLocal = aLocal;\n"
    "    vShape = aShape;\n"
    "    vFill = aFill;\n"
    "    gl_Position = aClip;\n"
    "}\n";

// Fill: the fraction of the sweep a point lies at, measured from the origin, is compared with the
// amount. Radial sweeps go clockwise on screen from a start direction around a centre.
constexpr const char* kHudFragment =
    "uniform sampler2D uAtlas;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec2 vLocal;\n"
    "in vec4 vShape;\n" /* kind, inner, method, amount */
    "in vec2 vFill;\n"  /* origin, clockwise */
    "out vec4 oColor;\n"
    "float Sweep(vec2 q, vec2 centre, vec2 start, float sweep) {\n"
    "    vec2 d = q - centre;\n"
    "    float a = atan(-(start.x * d.y - start.y * d.x), dot(start, d));\n"
    "    if (a < 0.0) a += 6.2831853;\n"
    "    return a / sweep;\n"
    "}\n"
    "void main() {\n"
    "    float a = vColor.a * texture(uAtlas, vUv).r;\n"
    "    vec2 p = vLocal - 0.5;\n"
    "    if (vShape.x > 1.5) {\n"
    "        float r = length(p) * 2.0;\n"
    "        float aa = max(fwidth(r), 0.0001);\n"
    "        a *= 1.0 - smoothstep(1.0 - aa, 1.0, r);\n"
    "        if (vShape.y > 0.0) a *= smoothstep(vShape.y - aa, vShape.y, r);\n"
    "    }\n"
    "    int method = int(vShape.z + 0.5);\n"
    "    int origin = int(vFill.x + 0.5);\n"
    "    vec2 q = vec2(vLocal.x, 1.0 - vLocal.y);\n" /* y up */
    "    float f = 0.0;\n"
    "    if (method == 1) f = origin == 1 ? 1.0 - q.x : q.x;\n"
    "    else if (method == 2) f = origin == 1 ? 1.0 - q.y : q.y;\n"
    "    else if (method == 3) {\n"
    "        vec2 s = origin == 1 ? vec2(1, 0) : origin == 2 ? vec2(0, 1) : origin == 3 ? vec2(-1, 0) : vec2(0, -1);\n"
    "        f = Sweep(q, vec2(0.5), s, 6.2831853);\n"
    "    } else if (method == 4) {\n"
    "        vec2 c = origin == 1 ? vec2(0.0, 0.5) : origin == 2 ? vec2(0.5, 1.0) : origin == 3 ? vec2(1.0, 0.5) : vec2(0.5, 0.0);\n"
    "        vec2 s = origin == 1 ? vec2(0, 1) : origin == 2 ? vec2(1, 0) : origin == 3 ? vec2(0, -1) : vec2(-1, 0);\n"
    "        f = Sweep(q, c, s, 3.14159265);\n"
    "    } else if (method == 5) {\n"
    "        vec2 c = origin == 1 ? vec2(0, 1) : origin == 2 ? vec2(1, 1) : origin == 3 ? vec2(1, 0) : vec2(0, 0);\n"
    "        vec2 s = origin == 1 ? vec2(1, 0) : origin == 2 ? vec2(0, -1) : origin == 3 ? vec2(-1, 0) : vec2(0, 1);\n"
    "        f = Sweep(q, c, s, 1.5707963);\n"
    "    }\n"
    "    if (method >= 3 && vFill.y < 0.5) f = 1.0 - f;\n"
    "    if (method > 0 && f > vShape.w) discard;\n"
    "    if (a <= 0.002) discard;\n"
    "    oColor = vec4(vColor.rgb, a);\n"
    "}\n";
}  // namespace

// Only a reference to `font` is kept, so it must outlive the renderer. It should be loaded before
// this runs: the texture is picked here once, while the shape methods ask font_.loaded() on each
// call.
HudRenderer::HudRenderer(const HudFont& font) : font_(font) {
    program_ = gl::BuildProgram("hud", kHudVertex, kHudFragment);
    atlasLoc_ = gl::GetUniformLocation(program_, "uAtlas");

    gl::GenTextures(1, &atlas_);
    gl::BindTexture(GL_TEXTURE_2D, atlas_);
    // Texels are one byte wide. With GL's default alignment of 4, each two-byte row of the 2x2
    // texture would be read as padded to four bytes, running past the end of `solid`.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (font.loaded()) {
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, HudFont::kAtlasSize, HudFont::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                       font.atlas().data());
    } else {
        // Without a font only solid shapes draw: opaque texels are enough for them.
        const unsigned char solid[4] = {255, 255, 255, 255};
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, 2, 2, 0, GL_RED, GL_UNSIGNED_BYTE, solid);
    }
    // No mipmaps are uploaded, and GL's default minifying filter needs them; without this line the
    // texture would be incomplete.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vbo_);
    // An attribute pointer records the buffer bound at that moment, so the buffer has to be bound
    // before the attr() calls below.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    auto attr = [&](GLuint loc, GLint n, size_t offset) {
        gl::EnableVertexAttribArray(loc);
        gl::VertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    // Each call names the first field of a run of consecutive floats: location 4, for instance,
    // reads kind, inner, fill and amount. Reordering Vertex changes what the shader receives.
    attr(0, 4, offsetof(Vertex, cx));
    attr(1, 2, offsetof(Vertex, u));
    attr(2, 4, offsetof(Vertex, r));
    attr(3, 2, offsetof(Vertex, lx));
    attr(4, 4, offsetof(Vertex, kind));
    attr(5, 2, offsetof(Vertex, origin));
    gl::BindVertexArray(0);
    // Room for 1024 quads of six vertices before the list has to reallocate.
    vertices_.reserve(6 * 1024);
}

// The GL context must still be current here.
HudRenderer::~HudRenderer() {
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteTextures(1, &atlas_);
    gl::DeleteProgram(program_);
}

void HudRenderer::Begin(int width, int height) {
    // A size of zero would divide by zero in the matrix below.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // Pixels, y down, to clip space.
    screen_ = glm::mat4(1.0f);
    // At 800x600, x = 0 maps to -1 and x = 800 to 2 - 1 = 1, while y = 0 maps to 1 and y = 600 to
    // -2 + 1 = -1. The negative scale is what makes y run down.
    screen_[0][0] = 2.0f / static_cast<float>(width_);
    screen_[1][1] = -2.0f / static_cast<float>(height_);
    screen_[3] = glm::vec4(-1.0f, 1.0f, 0.0f, 1.0f);
    placement_ = screen_;
    // Clearing keeps the vector's storage, so later frames reuse it.
    vertices_.clear();
    worldVertices_ = 0;
    screenLayer_ = false;
}

void HudRenderer::BeginScreenLayer() {
    // A second call must not move the boundary, or screen shapes drawn in between would fall into
    // the depth-tested part.
    if (screenLayer_) return;
    screenLayer_ = true;
    worldVertices_ = vertices_.size();
}

void HudRenderer::Quad(float x, float y, float w, float h, float u0, float v0, float u1, float v1, Color c, float kind, float inner,
                       const HudFillSpec& fill) {
    // The shader compares this number with 1 to 5, so the order of HudFill's values has to match
    // its branches. With Horizontal, amount 0.3 and origin 0, points up to local x = 0.3 stay;
    // with origin 1 the sweep is 1 - x, so those from 0.7 on stay.
    const float method = static_cast<float>(fill.method);
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    const float origin = static_cast<float>(std::clamp(fill.origin, 0, 3));
    const float clockwise = fill.clockwise ? 1.0f : 0.0f;
    auto v = [&](float px, float py, float u, float vv, float lx, float ly) {
        // There is no division by w here; the GPU needs the undivided position for clipping and
        // perspective.
        glm::vec4 p = placement_ * glm::vec4(px, py, 0.0f, 1.0f);
        vertices_.push_back({p.x, p.y, p.z, p.w, u, vv, c.r, c.g, c.b, c.a, lx, ly, kind, inner, method, amount, origin, clockwise});
    };
    // Two triangles sharing the diagonal from top left to bottom right. Local coordinates run from
    // 0 to 1 whatever the quad's size, and the shader's ellipse and fill tests depend on that.
    v(x, y, u0, v0, 0, 0);
    v(x, y + h, u0, v1, 0, 1);
    v(x + w, y + h, u1, v1, 1, 1);
    v(x, y, u0, v0, 0, 0);
    v(x + w, y + h, u1, v1, 1, 1);
    v(x + w, y, u1, v0, 1, 0);
}

void HudRenderer::Rect(float x, float y, float w, float h, Color c, const HudFillSpec& fill) {
    // All corners get the same texture coordinate, so coverage is constant across the shape.
    // Without a font, 0.5 is the middle of the 2x2 opaque texture.
    const float u = font_.loaded() ? font_.solidU() : 0.5f, vv = font_.loaded() ? font_.solidV() : 0.5f;
    Quad(x, y, w, h, u, vv, u, vv, c, 0, 0, fill);
}

void HudRenderer::Ellipse(float x, float y, float w, float h, Color c, float innerFraction, const HudFillSpec& fill) {
    const float u = font_.loaded() ? font_.solidU() : 0.5f, vv = font_.loaded() ? font_.solidV() : 0.5f;
    // Kind 2 makes the shader measure the distance from the centre, scaled to reach 1 at the rim,
    // and fade out what lies beyond. An inner fraction of 0.8 keeps only the band from 0.8 to 1; 0
    // leaves the shape full.
    Quad(x, y, w, h, u, vv, u, vv, c, 2, std::clamp(innerFraction, 0.0f, 1.0f), fill);
}

void HudRenderer::Disc(float cx, float cy, float radius, Color c, float innerFraction, const HudFillSpec& fill) {
    Ellipse(cx - radius, cy - radius, radius * 2, radius * 2, c, innerFraction, fill);
}

float HudRenderer::Text(float x, float y, float size, std::string_view s, Color c, HudAlign align) {
    // With nothing to draw, the result is `x` itself whatever the alignment.
    if (!font_.loaded() || s.empty()) return x;
    // Glyph metrics are in baked pixels; size 24 gives 24 / 48 = 0.5.
    const float k = size / HudFont::bakedSize();
    float pen = x;
    // The width must be known before the first glyph is placed. A run 80 wide at x = 100 starts at
    // 60 when centred and at 20 when right-aligned.
    if (align != HudAlign::Left) {
        float w = font_.Measure(s, size);
        pen -= align == HudAlign::Center ? w * 0.5f : w;
    }
    const float baseline = y + font_.ascent() * k;
    // The loop has no step of its own: NextCodepoint() moves `i` past the bytes it decoded.
    for (size_t i = 0; i < s.size();) {
        const HudFont::Glyph& g = font_.glyph(HudFont::NextCodepoint(s, i));
        // A glyph without area, such as a space, adds no quad but still advances the pen.
        if (g.w > 0 && g.h > 0)
            Quad(pen + g.xoff * k, baseline + g.yoff * k, g.w * k, g.h * k, g.u0, g.v0, g.u1, g.v1, c, 1, 0, {});
        pen += g.advance * k;
    }
    return pen;
}

// An empty list returns before any GL state is touched. Otherwise blending is left off, depth
// writes on and no vertex array bound.
int HudRenderer::End() {
    if (vertices_.empty()) return 0;
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The buffer never shrinks and at least doubles when it grows. At 72 bytes a vertex, 10 quads
    // take 4320 bytes; an 11th needs 4752, so 8640 are allocated.
    if (bytes > capacityBytes_) {
        capacityBytes_ = std::max(bytes, capacityBytes_ * 2);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes_), nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    gl::Viewport(0, 0, width_, height_);
    // Depth writes are off so that overlapping HUD shapes blend in list order instead of hiding
    // each other.
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(program_);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, atlas_);
    gl::Uniform1i(atlasLoc_, 0);
    gl::BindVertexArray(vao_);
    int calls = 0;
    const size_t world = worldVertices_;  // without a marked screen layer everything is screen
    if (world > 0) {
        // Hidden by solid shapes in front, without hiding each other. Rings lie on the ground they
        // mark, so they are pulled a little towards the eye to win against it.
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::Enable(GL_POLYGON_OFFSET_FILL);
        gl::PolygonOffset(-1.0f, -4.0f);
        gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(world));
        // Switched off again so that the offset does not carry over into other passes.
        gl::Disable(GL_POLYGON_OFFSET_FILL);
        ++calls;
    }
    // Nothing is left for this call when the screen layer was opened but no shape followed.
    if (world < vertices_.size()) {
        gl::Disable(GL_DEPTH_TEST);
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(world), static_cast<GLsizei>(vertices_.size() - world));
        ++calls;
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    return calls;
}
