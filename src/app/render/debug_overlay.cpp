/*
 * Copies text into fixed line slots, each ended with a null byte and its length kept beside it;
 * formatted lines take the same path by way of a stack buffer.
 */
#include "app/render/debug_overlay.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

void DebugLines::Add(std::string_view text) {
    if (count_ >= kMaxLines) return;
    size_t n = text.size() < static_cast<size_t>(kMaxLength) ? text.size() : static_cast<size_t>(kMaxLength);
    auto& dst = text_[static_cast<size_t>(count_)];
    std::memcpy(dst.data(), text.data(), n);
    dst[n] = '\0';
    length_[static_cast<size_t>(count_)] = n;
    ++count_;
}

void DebugLines::Addf(const char* format, ...) {
    char buffer[kMaxLength + 1];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    // vsnprintf returns the length the whole text would have had, so a 150-byte line is brought
    // back to the 119 bytes the buffer holds.
    Add(std::string_view(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1));
}
