#pragma once
// A picture drawn in memory for `tidepaws plot`: RGBA pixels, rows top first (as WritePng takes
// them), with smooth lines, discs, rectangles and text in the HUD's font at any size. Small on
// purpose: what a chart needs, drawn on the CPU, so that plotting needs neither a window nor GL.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct PlotColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

enum class TextAlign { Left, Center, Right };

class PlotCanvas {
public:
    /// A canvas of `width` x `height` pixels filled with `background`. The font is the HUD's
    /// (DejaVu Sans); throws std::runtime_error saying so when it cannot be found or read.
    PlotCanvas(int width, int height, PlotColor background);
    ~PlotCanvas();
    PlotCanvas(const PlotCanvas&) = delete;
    PlotCanvas& operator=(const PlotCanvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    void FillRect(float x0, float y0, float x1, float y1, PlotColor c);
    /// A line `thickness` pixels wide with smooth edges; `dash` > 0 draws it in dashes of that length.
    void Line(float x0, float y0, float x1, float y1, float thickness, PlotColor c, float dash = 0);
    void Disc(float x, float y, float radius, PlotColor c);
    /// A triangle pointing up (or down), centred on (x, y).
    void Triangle(float x, float y, float size, bool up, PlotColor c);

    /// Text whose baseline starts (or is centred, or ends) at (x, y), `size` pixels high.
    void Text(float x, float y, float size, std::string_view utf8, PlotColor c, TextAlign align = TextAlign::Left);
    /// The same turned a quarter to the left, reading upwards, centred on (x, y) along its length.
    void TextUp(float x, float y, float size, std::string_view utf8, PlotColor c);
    float TextWidth(std::string_view utf8, float size) const;

private:
    /// Blends `c` into the pixel at (x, y) with `coverage` (0..1).
    void Blend(int x, int y, PlotColor c, float coverage);
    /// Draws glyph coverage into `into` (width w, height h) at a baseline; returns the pen's end.
    float Rasterize(std::vector<float>& into, int w, int h, float x, float baseline, float size, std::string_view utf8) const;

    struct Font;
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::unique_ptr<Font> font_;
};
