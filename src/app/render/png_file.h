#pragma once
// Writes a picture read back from a render target (RGBA, rows top first) as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

/// False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
