/*
 * Draws shapes and text on the CPU into one RGBA byte buffer. Each shape works out how much of a
 * pixel it covers, from 0 to 1, and hands that to Blend, which clips to the canvas and mixes the
 * colour in. Text takes a detour: Rasterize gathers the coverage of a whole string in a temporary
 * box, and Text or TextUp then blends that box upright or turned. The constructor must have loaded
 * the font before any text can be measured or drawn.
 */
#include "app/plot/canvas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/render/hud_font.h"

// stbtt_fontinfo points into the ttf bytes instead of copying them, so ttf has to outlive info and
// must not be resized once the font is initialised.
struct PlotCanvas::Font {
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info{};
};

PlotCanvas::PlotCanvas(int width, int height, PlotColor background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4), font_(std::make_unique<Font>()) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = background.r;
        pixels_[i + 1] = background.g;
        pixels_[i + 2] = background.b;
        pixels_[i + 3] = background.a;
    }
    const std::string path = HudFont::Find();
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) throw std::runtime_error("the HUD's font (DejaVuSans.ttf) is not among the system fonts (fonts-dejavu-core)");
    font_->ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The empty check comes first because stb_truetype is given a bare pointer with no length and
    // would read from it at once.
    if (font_->ttf.empty() || !stbtt_InitFont(&font_->info, font_->ttf.data(), stbtt_GetFontOffsetForIndex(font_->ttf.data(), 0)))
        throw std::runtime_error(path + " is not a TrueType font");
}

// Defined here, where Font is complete, because unique_ptr needs the full type to delete it.
PlotCanvas::~PlotCanvas() = default;

// Pixels outside the canvas are dropped here, so shapes may run over the edge without checking for
// it themselves.
void PlotCanvas::Blend(int x, int y, PlotColor c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    // Coverage and the colour's own alpha multiply: half coverage of a colour with alpha 128 gives
    // a weight of about 0.25.
    const float a = std::min(coverage, 1.0f) * static_cast<float>(c.a) / 255.0f;
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    auto mix = [a](std::uint8_t under, std::uint8_t over) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(under) * (1 - a) + static_cast<float>(over) * a));
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    // Alpha keeps the larger of old and new, so an opaque background stays at 255 under a faint
    // edge.
    p[3] = static_cast<std::uint8_t>(std::max<int>(p[3], std::lround(255 * a)));
}

void PlotCanvas::FillRect(float x0, float y0, float x1, float y1, PlotColor c) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // From x0 1.25 to x1 3.5 the loop visits columns 1, 2 and 3, with shares 0.75, 1 and 0.5.
    for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
        for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
            // Partly covered edge pixels blend by their share, so thin bars stay crisp but exact.
            const float cx = std::min(x1, x + 1.0f) - std::max(x0, static_cast<float>(x));
            const float cy = std::min(y1, y + 1.0f) - std::max(y0, static_cast<float>(y));
            Blend(x, y, c, std::clamp(cx, 0.0f, 1.0f) * std::clamp(cy, 0.0f, 1.0f));
        }
}

void PlotCanvas::Line(float x0, float y0, float x1, float y1, float thickness, PlotColor c, float dash) {
    const float dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
    // Dashes and gaps are equally long before the round ends: length 10 with dash 4 draws 0 to 4
    // and 8 to 10. The inner call leaves dash at 0, so the recursion goes one level deep. A line
    // no longer than one dash is drawn solid.
    if (dash > 0 && length > dash) {
        for (float at = 0; at < length; at += 2 * dash) {
            const float a = at / length, b = std::min(at + dash, length) / length;
            Line(x0 + dx * a, y0 + dy * a, x0 + dx * b, y0 + dy * b, thickness, c);
        }
        return;
    }
    const float half = thickness / 2;
    // The box is widened by half the thickness, plus a pixel for the fading edge. The loops then
    // cut it to the canvas, so a line reaching far outside costs no extra steps.
    const int xa = static_cast<int>(std::floor(std::min(x0, x1) - half - 1)), xb = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
    const int ya = static_cast<int>(std::floor(std::min(y0, y1) - half - 1)), yb = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
    for (int y = std::max(ya, 0); y <= std::min(yb, height_ - 1); ++y)
        for (int x = std::max(xa, 0); x <= std::min(xb, width_ - 1); ++x) {
            // Distance from the pixel's centre to the segment; the edge fades over one pixel.
            const float px = static_cast<float>(x) + 0.5f - x0, py = static_cast<float>(y) + 0.5f - y0;
            // t is the nearest point along the segment. Clamping it rounds the line's ends, and a
            // zero length gives a dot instead of a division by zero.
            const float t = length > 0 ? std::clamp((px * dx + py * dy) / (length * length), 0.0f, 1.0f) : 0.0f;
            const float d = std::hypot(px - t * dx, py - t * dy);
            // At thickness 2 a pixel centre 0.5 from the segment is fully covered, one at 1 is
            // half covered, and one at 1.5 is not covered.
            Blend(x, y, c, std::clamp(half + 0.5f - d, 0.0f, 1.0f));
        }
}

void PlotCanvas::Disc(float cx, float cy, float radius, PlotColor c) {
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // For radius 5, coverage falls from 1 at distance 4.5 to 0 at 5.5.
            Blend(x, y, c, std::clamp(radius + 0.5f - d, 0.0f, 1.0f));
        }
}

void PlotCanvas::Triangle(float cx, float cy, float size, bool up, PlotColor c) {
    // top is the tip and bottom the base whichever way the triangle points. Pointing down, both
    // differences in f change sign together, so the same test serves. At size 10 the height is
    // 8.66 and the tip lies 4.33 from cy.
    const float h = size * 0.866f, top = up ? cy - h / 2 : cy + h / 2, bottom = up ? cy + h / 2 : cy - h / 2;
    for (int y = static_cast<int>(std::min(top, bottom)) - 1; y <= static_cast<int>(std::max(top, bottom)) + 1; ++y)
        for (int x = static_cast<int>(cx - size) - 1; x <= static_cast<int>(cx + size) + 1; ++x) {
            // Four samples a pixel: enough for a marker's edges.
            float covered = 0;
            for (float sy : {0.25f, 0.75f})
                for (float sx : {0.25f, 0.75f}) {
                    const float px = static_cast<float>(x) + sx, py = static_cast<float>(y) + sy;
                    const float f = (py - top) / (bottom - top);  // 0 at the tip, 1 at the base
                    // The triangle is f * size wide at f, reaching the full size at the base; each
                    // sample inside adds a quarter.
                    if (f >= 0 && f <= 1 && std::fabs(px - cx) <= f * size / 2) covered += 0.25f;
                }
            Blend(x, y, c, covered);
        }
}

// The pen x stays fractional from glyph to glyph. TextWidth repeats the same kerning and advance
// steps, and the callers size their boxes by it, so the two must change together.
float PlotCanvas::Rasterize(std::vector<float>& into, int w, int h, float x, float baseline, float size, std::string_view s) const {
    const float scale = stbtt_ScaleForPixelHeight(&font_->info, size);
    std::vector<unsigned char> glyph;
    int previous = 0;
    // The loop has no step of its own and relies on NextCodepoint to move i forward.
    for (size_t i = 0; i < s.size();) {
        const int cp = static_cast<int>(HudFont::NextCodepoint(s, i));
        if (previous) x += scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->info, previous, cp));
        previous = cp;
        int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&font_->info, cp, &advance, &lsb);
        // The fraction of x goes into the glyph's shape and the whole part into its column: at x
        // 12.3 the glyph is rendered shifted by 0.3 and placed from column 12. The baseline is
        // rounded to a whole row instead.
        const float shift = x - std::floor(x);
        stbtt_GetCodepointBitmapBoxSubpixel(&font_->info, cp, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // A character with no ink, such as a space, has an empty box and only moves the pen.
        if (gw > 0 && gh > 0) {
            glyph.assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), 0);
            stbtt_MakeCodepointBitmapSubpixel(&font_->info, glyph.data(), gw, gh, gw, scale, scale, shift, 0, cp);
            const int ox = static_cast<int>(std::floor(x)) + x0, oy = static_cast<int>(std::lround(baseline)) + y0;
            for (int gy = 0; gy < gh; ++gy)
                for (int gx = 0; gx < gw; ++gx) {
                    const int px = ox + gx, py = oy + gy;
                    if (px < 0 || py < 0 || px >= w || py >= h) continue;
                    float& cell = into[static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)];
                    // Neighbouring glyphs may share a pixel, so coverage adds up but stops at 1:
                    // 0.7 and 0.6 give 1.
                    cell = std::min(1.0f, cell + glyph[static_cast<size_t>(gy) * static_cast<size_t>(gw) + static_cast<size_t>(gx)] / 255.0f);
                }
        }
        x += scale * static_cast<float>(advance);
    }
    return x;
}

float PlotCanvas::TextWidth(std::string_view s, float size) const {
    const float scale = stbtt_ScaleForPixelHeight(&font_->info, size);
    float w = 0;
    int previous = 0;
    for (size_t i = 0; i < s.size();) {
        const int cp = static_cast<int>(HudFont::NextCodepoint(s, i));
        if (previous) w += scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->info, previous, cp));
        previous = cp;
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&font_->info, cp, &advance, &lsb);
        w += scale * static_cast<float>(advance);
    }
    return w;
}

void PlotCanvas::Text(float x, float y, float size, std::string_view s, PlotColor c, TextAlign align) {
    const float w = TextWidth(s, size);
    if (align == TextAlign::Center) x -= w / 2;
    if (align == TextAlign::Right) x -= w;
    // Coverage in a box round the text, then blended once, so overlapping glyph edges do not darken.
    const int left = static_cast<int>(std::floor(x)) - 2, top = static_cast<int>(std::floor(y - size)) - 2;
    // At size 20 and y 100 the box starts at row 78 and is 34 rows high, which leaves 12 rows from
    // the baseline down for descenders.
    const int bw = static_cast<int>(std::ceil(w)) + 6, bh = static_cast<int>(std::ceil(size * 1.5f)) + 4;
    std::vector<float> box(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0.0f);
    // Subtracting the whole numbers left and top moves the pen into the box and keeps its
    // fraction: x 50.4 gives left 48 and a pen at 2.4.
    Rasterize(box, bw, bh, x - static_cast<float>(left), y - static_cast<float>(top), size, s);
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) Blend(left + bx, top + by, c, box[static_cast<size_t>(by) * static_cast<size_t>(bw) + static_cast<size_t>(bx)]);
}

void PlotCanvas::TextUp(float x, float y, float size, std::string_view s, PlotColor c) {
    const float w = TextWidth(s, size);
    const int bw = static_cast<int>(std::ceil(w)) + 4, bh = static_cast<int>(std::ceil(size * 1.4f)) + 2;
    std::vector<float> box(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0.0f);
    const float baseline = size * 1.05f;
    Rasterize(box, bw, bh, 2, baseline, size, s);
    // Turned a quarter to the left: the text's x runs up the picture, its top faces left.
    const int left = static_cast<int>(std::lround(x - baseline)), bottom = static_cast<int>(std::lround(y + w / 2));
    // Box rows become canvas columns, and box columns count upwards from bottom: with bottom 120,
    // column 10 lands on row 110. As left is x less the baseline, the text's baseline falls on
    // column x.
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) Blend(left + by, bottom - bx, c, box[static_cast<size_t>(by) * static_cast<size_t>(bw) + static_cast<size_t>(bx)]);
}
