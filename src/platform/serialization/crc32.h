#pragma once
// CRC-32 as zlib, PNG and `gzip` compute it (reflected polynomial 0xEDB88320, initial value and
// final xor 0xFFFFFFFF), so that a tool in any language can check a saved record.
#include <cstdint>
#include <span>

/// The CRC-32 of `bytes`; "123456789" gives 0xCBF43926.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
