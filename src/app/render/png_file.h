#pragma once
// Writes a picture read back from a render target (RGBA, rows top first) as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

/// Throws OutputFileError (platform/resources/output_file.h) with the reason when the file cannot
/// be written whole; no cut-short picture is left behind then.
void WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
