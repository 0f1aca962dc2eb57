#pragma once
// Counts calls to the global operator new in this process, so a benchmark can prove a stretch of
// frames allocated nothing.
#include <cstdint>

namespace AllocCounter {
std::uint64_t Count();
}
