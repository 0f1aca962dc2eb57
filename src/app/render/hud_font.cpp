/*
 * Finds a TrueType font file, bakes a fixed range of its characters into one square atlas and
 * measures UTF-8 text with it. Load has to succeed first, as it fills the glyph table that Measure
 * reads through glyph. NextCodepoint decodes the text, one character per call.
 */
#include "app/render/hud_font.h"

#include <stb_truetype.h>

#include <filesystem>
#include <system_error>

#include "platform/resources/input_file.h"

namespace {
// DejaVu Sans is 740 kB; any font a HUD would use is far below this.
constexpr std::size_t kMaxFontBytes = 32u << 20;
}  // namespace

std::string HudFont::Find(const std::string& root, const std::string& fileName) {
    std::error_code ec;
    namespace fs = std::filesystem;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    // Stops at the first error as well as at the end, so a missing root gives an empty string and
    // no exception.
    for (; !ec && it != end; it.increment(ec))
        if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
    return {};
}

bool HudFont::Load(const std::string& path, std::string& error) {
    std::vector<unsigned char> ttf;
    try {
        // Read without the streams library, whose locale machinery the page would otherwise download.
        const std::string bytes = ReadInputFile(path, kMaxFontBytes, "a font");
        ttf.assign(bytes.begin(), bytes.end());
    } catch (const InputFileError& e) {
        error = "HUD: cannot read font " + path + ": " + e.what();
        return false;
    }
    stbtt_fontinfo info;
    // The empty test comes first because stb_truetype is given no length and would read bytes that
    // are not there.
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "HUD: " + path + " is not a TrueType font";
        return false;
    }
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = static_cast<float>(asc) * stbtt_ScaleForPixelHeight(&info, bakedSize());

    // Glyphs in all rows but the last few; those stay solid for untextured quads.
    atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    const int glyphRows = kAtlasSize - 4;
    stbtt_bakedchar baked[kLast - kFirst + 1];
    int result = stbtt_BakeFontBitmap(ttf.data(), 0, bakedSize(), atlas_.data(), kAtlasSize, glyphRows, static_cast<int>(kFirst),
                                      static_cast<int>(kLast - kFirst + 1), baked);
    if (result == 0) {
        error = "HUD: font " + path + " does not fit its atlas";
        return false;
    }
    // The bake was given only the rows above these, so filling them overwrites no glyph.
    for (int y = glyphRows; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x) atlas_[static_cast<size_t>(y) * kAtlasSize + static_cast<size_t>(x)] = 255;

    const float inv = 1.0f / kAtlasSize;
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const stbtt_bakedchar& b = baked[i];
        // Texture corners are scaled to 0..1, while offsets, size and advance stay in pixels at
        // the baked size; Measure scales from there.
        glyphs_[i] = {b.x0 * inv, b.y0 * inv, b.x1 * inv, b.y1 * inv, b.xoff, b.yoff, float(b.x1 - b.x0), float(b.y1 - b.y0), b.xadvance};
    }
    loaded_ = true;
    return true;
}

const HudFont::Glyph& HudFont::glyph(std::uint32_t cp) const {
    if (cp < kFirst || cp > kLast) cp = '?';
    return glyphs_[cp - kFirst];
}

float HudFont::Measure(std::string_view s, float size) const {
    float w = 0;
    // NextCodepoint moves i on by at least one byte, so the loop ends even on malformed text.
    for (size_t i = 0; i < s.size();) w += glyph(NextCodepoint(s, i)).advance;
    return w * size / bakedSize();
}

std::uint32_t HudFont::NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<std::uint8_t>(s[k]); };
    std::uint8_t c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A byte that cannot start a character, or a sequence cut off by the end of the text, uses up
    // one byte and reads as '?'.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return '?';
    }
    // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1: C3 & 1F is 3, and 3 << 6
    // | 29 gives E9.
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        std::uint8_t cc = byte(i + static_cast<size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is decoded afresh by
            // the next call.
            ++i;
            return '?';
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}
