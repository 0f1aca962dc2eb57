/*
 * Writes a number into a label as decimal text.
 */
#include "platform/ui/text.h"

#include <charconv>

void Text::SetText(int value) { SetText(static_cast<long long>(value)); }

void Text::SetText(long long value) {
    // A 64-bit value needs at most 20 characters, sign included.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    text.assign(buf, static_cast<size_t>(end - buf));
}
