/*
 * Gathers shapes and text as textured triangles on the CPU and sends them to OpenGL in one draw. A
 * frame is Begin, then drawing calls in back-to-front order, then End; Begin is what empties the
 * list. Rectangles, discs and glyphs all go through Quad, which writes the shape and fill settings
 * into every vertex, so one program and one texture serve them all and no state changes between
 * shapes.
 */
#include "app/hud_renderer.h"

#include <algorithm>
#include <cstddef>

namespace {
// Maps pixels with y down to clip space with y up: on an 800 by 600 screen (0, 0) becomes (-1, 1)
// and (800, 600) becomes (1, -1).
constexpr const char* kHudVertex =
    "layout(location = 0) in vec4 aPosUv;\n"
    "layout(location = 1) in vec4 aColor;\n"
    "layout(location = 2) in vec2 aLocal;\n"
    "layout(location = 3) in vec4 aShape;\n"
    "uniform vec2 uScreen;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out vec2 vLocal;\n"
    "out vec4 vShape;\n"
    "void main() {\n"
    "    vUv = aPosUv.zw;\n"
    "    vColor = aColor;\n"
    "    vLocal = aLocal;\n"
    "    vShape = aShape;\n"
    "    vec2 ndc = vec2(aPosUv.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosUv.y / uScreen.y * 2.0);\n"
    "    gl_Position = vec4(ndc, 0.0, 1.0);\n"
    "}\n";

// vShape carries kind, inner, fill and amount. On a disc r is 0 at the centre and 1 at the rim;
// with a radius of 50 pixels it changes by 0.02 per pixel along an axis, so the rim fades out
// between 0.98 and 1. Vertical fill rises from the bottom edge. For radial fill turn is 0 at the
// top, 0.25 at the right and 0.75 at the left, where the negative angle has been wrapped by adding
// 1.
constexpr const char* kHudFragment =
    "uniform sampler2D uAtlas;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec2 vLocal;\n"
    "in vec4 vShape;\n"
    "out vec4 oColor;\n"
    "void main() {\n"
    "    float a = vColor.a * texture(uAtlas, vUv).r;\n"
    "    vec2 p = vLocal - 0.5;\n"
    "    if (vShape.x > 1.5) {\n"
    "        float r = length(p) * 2.0;\n"
    "        float aa = max(fwidth(r), 0.0001);\n"
    "        a *= 1.0 - smoothstep(1.0 - aa, 1.0, r);\n"
    "        if (vShape.y > 0.0) a *= smoothstep(vShape.y - aa, vShape.y, r);\n"
    "    }\n"
    "    float amount = vShape.w;\n"
    "    if (vShape.z > 0.5 && vShape.z < 1.5 && vLocal.x > amount) discard;\n"
    "    if (vShape.z > 1.5 && vShape.z < 2.5 && 1.0 - vLocal.y > amount) discard;\n"
    "    if (vShape.z > 2.5) {\n"
    "        float turn = atan(p.x, -p.y) / 6.2831853;\n"
    "        if (turn < 0.0) turn += 1.0;\n"
    "        if (turn > amount) discard;\n"
    "    }\n"
    "    if (a <= 0.002) discard;\n"
    "    oColor = vec4(vColor.rgb, a);\n"
    "}\n";
}  // namespace

// Keeps a reference to the font, which must outlive the renderer. The atlas is uploaded only here,
// so the font has to be loaded before this runs.
HudRenderer::HudRenderer(const HudFont& font) : font_(font) {
    program_ = gl::BuildProgram("hud", kHudVertex, kHudFragment);
    screenLoc_ = gl::GetUniformLocation(program_, "uScreen");
    atlasLoc_ = gl::GetUniformLocation(program_, "uAtlas");

    gl::GenTextures(1, &atlas_);
    gl::BindTexture(GL_TEXTURE_2D, atlas_);
    // Rows are tightly packed single bytes. With the default alignment of 4 the 2x2 fallback would
    // be read as 4 + 2 = 6 bytes, past the end of its 4-byte array.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (font.loaded()) {
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, HudFont::kAtlasSize, HudFont::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                       font.atlas().data());
    } else {
        // Without a font only solid shapes draw: one opaque texel is enough for them.
        const unsigned char solid[4] = {255, 255, 255, 255};
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, 2, 2, 0, GL_RED, GL_UNSIGNED_BYTE, solid);
    }
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    auto attr = [&](GLuint loc, GLint n, size_t offset) {
        gl::EnableVertexAttribArray(loc);
        gl::VertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    // The locations match the vertex shader's layout. Each attribute reads a run of neighbouring
    // floats starting at the named member, so reordering Vertex breaks them without any compile
    // error.
    attr(0, 4, offsetof(Vertex, x));
    attr(1, 4, offsetof(Vertex, r));
    attr(2, 2, offsetof(Vertex, lx));
    attr(3, 4, offsetof(Vertex, kind));
    gl::BindVertexArray(0);
    vertices_.reserve(6 * 512);
}

HudRenderer::~HudRenderer() {
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteTextures(1, &atlas_);
    gl::DeleteProgram(program_);
}

void HudRenderer::Begin(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    vertices_.clear();
}

// Appends two triangles, six vertices. The fill goes in as its enum value, which the fragment
// shader tells apart by thresholds halfway between whole numbers, so the order of HudFill must
// stay as it is.
void HudRenderer::Quad(float x, float y, float w, float h, float u0, float v0, float u1, float v1, Color c, float kind, float inner,
                       HudFill fill, float amount) {
    const float f = static_cast<float>(fill);
    const float a = std::clamp(amount, 0.0f, 1.0f);
    auto v = [&](float px, float py, float u, float vv, float lx, float ly) {
        vertices_.push_back({px, py, u, vv, c.r, c.g, c.b, c.a, lx, ly, kind, inner, f, a});
    };
    v(x, y, u0, v0, 0, 0);
    v(x, y + h, u0, v1, 0, 1);
    v(x + w, y + h, u1, v1, 1, 1);
    v(x, y, u0, v0, 0, 0);
    v(x + w, y + h, u1, v1, 1, 1);
    v(x + w, y, u1, v0, 1, 0);
}

void HudRenderer::Rect(float x, float y, float w, float h, Color c, HudFill fill, float amount) {
    // All corners share one texture point, so the whole shape samples the same opaque spot.
    // Without a font that is the middle of the 2x2 white texture.
    const float u = font_.loaded() ? font_.solidU() : 0.5f, vv = font_.loaded() ? font_.solidV() : 0.5f;
    Quad(x, y, w, h, u, vv, u, vv, c, 0, 0, fill, amount);
}

void HudRenderer::Disc(float cx, float cy, float radius, Color c, float innerFraction, HudFill fill, float amount) {
    const float u = font_.loaded() ? font_.solidU() : 0.5f, vv = font_.loaded() ? font_.solidV() : 0.5f;
    // The square around the circle is drawn, and kind 2 makes the shader cut it round.
    Quad(cx - radius, cy - radius, radius * 2, radius * 2, u, vv, u, vv, c, 2, std::clamp(innerFraction, 0.0f, 1.0f), fill, amount);
}

void HudRenderer::Text(float x, float y, float size, std::string_view s, Color c, HudAlign align) {
    if (!font_.loaded() || s.empty()) return;
    const float k = size / HudFont::bakedSize();
    float pen = x;
    if (align != HudAlign::Left) {
        float w = font_.Measure(s, size);
        pen -= align == HudAlign::Center ? w * 0.5f : w;
    }
    // Glyph offsets count from the baseline, so the top edge is moved down by the scaled ascent.
    const float baseline = y + font_.ascent() * k;
    for (size_t i = 0; i < s.size();) {
        // NextCodepoint moves i past the bytes it reads; the loop has no step of its own.
        const HudFont::Glyph& g = font_.glyph(HudFont::NextCodepoint(s, i));
        // A glyph without area, such as a space, adds no quad but still moves the pen.
        if (g.w > 0 && g.h > 0)
            Quad(pen + g.xoff * k, baseline + g.yoff * k, g.w * k, g.h * k, g.u0, g.v0, g.u1, g.v1, c, 1, 0, HudFill::None, 1);
        pen += g.advance * k;
    }
}

int HudRenderer::End() {
    if (vertices_.empty()) return 0;
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (bytes > capacityBytes_) {
        // At least doubling keeps reallocation rare as the HUD grows: when 33600 bytes no longer
        // hold 33936, the buffer becomes 67200.
        capacityBytes_ = std::max(bytes, capacityBytes_ * 2);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes_), nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    gl::Viewport(0, 0, width_, height_);
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_BLEND);
    // Alpha is blended with its own factors so that an opaque target stays opaque: 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(program_);
    gl::Uniform2f(screenLoc_, static_cast<float>(width_), static_cast<float>(height_));
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, atlas_);
    gl::Uniform1i(atlasLoc_, 0);
    gl::BindVertexArray(vao_);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
    // glClear obeys the depth mask, so leaving it off would keep the next depth clear from
    // working. The depth test itself stays off after this call.
    gl::DepthMask(GL_TRUE);
    return 1;
}
