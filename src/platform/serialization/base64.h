#pragma once
// Base64 with the standard alphabet (A–Z a–z 0–9 + /) and '=' padding, no line breaks.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Base64 {
std::string Encode(std::span<const std::uint8_t> bytes);
std::string Encode(std::string_view bytes);
/// Strict: the length must be a multiple of four, every character from the alphabet, padding only
/// at the end, and the unused bits before padding zero (as this encoder writes them), so that
/// damaged text is refused instead of decoding to different bytes. Throws SerializationError.
std::vector<std::uint8_t> Decode(std::string_view text);
/// As Decode, but nullopt on invalid text, with the reason in `error` when given.
std::optional<std::vector<std::uint8_t>> TryDecode(std::string_view text, std::string* error = nullptr);
}  // namespace Base64
