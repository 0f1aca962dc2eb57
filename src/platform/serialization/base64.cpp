/*
 * Turns bytes into padded Base64 text and strictly back. The span encoder does the packing, and
 * the string_view one forwards to it. Decoding runs through TryDecode, which reports failure as
 * nullopt; Decode turns that into an exception. The lookup table is derived from the encoding
 * alphabet, so both directions agree.
 */
#include "platform/serialization/base64.h"

#include <array>

#include "platform/serialization/serialization_error.h"

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    for (int& v : table) v = kInvalid;
    // Stops at 64 so that the literal's terminating NUL stays invalid.
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<int, 256> kDecode = MakeDecodeTable();

std::string At(std::size_t pos) { return " at position " + std::to_string(pos); }
}  // namespace

namespace Base64 {
std::string Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One leftover byte becomes two letters and "==", two become three letters and "=".
    if (std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t v = bytes[i] << 16;
        if (rest == 2) v |= bytes[i + 1] << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Encode(std::string_view bytes) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> TryDecode(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::vector<std::uint8_t>> {
        if (error) *error = "invalid Base64: " + why;
        return std::nullopt;
    };
    if (text.size() % 4 != 0) return fail("length " + std::to_string(text.size()) + " is not a multiple of 4");
    std::size_t padding = 0;
    // A non-empty text has at least four characters here, so size() - 2 stays in range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t dataChars = text.size() - padding;

    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        int v = kDecode[static_cast<unsigned char>(text[i])];
        if (v == kInvalid) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            return fail(c == '=' ? "padding before the end" + At(i)
                                 : "character code " + std::to_string(c) + At(i));
        }
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(acc >> bits));
            // Keeps only the bits not yet output, so that acc ends up holding just the unused
            // tail.
            acc &= (1u << bits) - 1;
        }
    }
    // "QQ==" decodes to 0x41 with a zero tail; "QR==" would give the same byte but leaves 1, so it
    // is refused.
    if (acc != 0) return fail("stray bits before the padding");
    return out;
}

std::vector<std::uint8_t> Decode(std::string_view text) {
    std::string error;
    auto out = TryDecode(text, &error);
    if (!out) throw SerializationError("SERIALIZATION: " + error);
    return std::move(*out);
}
}  // namespace Base64
