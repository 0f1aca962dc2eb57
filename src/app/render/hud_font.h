#pragma once
// The HUD's font: DejaVu Sans, found at run time among the system fonts (in the browser, in the
// page's packed files) and baked once into a one-channel atlas (Latin-1). Plain data; the HUD
// renderer uploads the atlas.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class HudFont {
public:
#ifdef __EMSCRIPTEN__
    static constexpr const char* kFontRoot = "/fonts";
#else
    static constexpr const char* kFontRoot = "/usr/share/fonts";
#endif
    /// The first file named `fileName` below `root` (searched recursively); empty when none.
    static std::string Find(const std::string& root = kFontRoot, const std::string& fileName = "DejaVuSans.ttf");

    /// Reads and bakes a TrueType file. On failure returns false with a one-line reason.
    bool Load(const std::string& path, std::string& error);
    bool loaded() const { return loaded_; }

    struct Glyph {
        float u0, v0, u1, v1;        // atlas rectangle, 0..1
        float xoff, yoff, w, h;      // placement from the pen at the baseline, in baked pixels
        float advance;
    };
    /// The glyph of a code point; unknown ones draw as '?'.
    const Glyph& glyph(std::uint32_t codepoint) const;
    /// Pixel height the atlas was baked at; drawing at size s scales by s / bakedSize().
    static constexpr float bakedSize() { return 48.0f; }
    /// Distance from the top of a line to its baseline, in baked pixels.
    float ascent() const { return ascent_; }
    /// Width of `utf8` drawn at `size` pixels.
    float Measure(std::string_view utf8, float size) const;

    static constexpr int kAtlasSize = 1024;
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }
    /// Atlas coordinates of a fully covered texel, for solid quads drawn with the same texture.
    float solidU() const { return (kAtlasSize - 2) / float(kAtlasSize); }
    float solidV() const { return (kAtlasSize - 2) / float(kAtlasSize); }

    /// Decodes one UTF-8 code point at `i` and advances it; malformed bytes read as '?'.
    static std::uint32_t NextCodepoint(std::string_view s, size_t& i);

private:
    static constexpr std::uint32_t kFirst = 32, kLast = 255;
    std::array<Glyph, kLast - kFirst + 1> glyphs_{};
    std::vector<std::uint8_t> atlas_;
    float ascent_ = 0;
    bool loaded_ = false;
};
