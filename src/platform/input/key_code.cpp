/*
 * Converts between key codes and their spellings through one table indexed by the enum's value.
 * The table has to follow the enum's order, since a name out of step would mislabel the keys after
 * it.
 */
#include "platform/input/key_code.h"

#include <cctype>

namespace {
constexpr const char* kNames[kKeyCodeCount] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Escape", "Return", "Tab", "Backspace", "LeftShift",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

bool SameIgnoringCase(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size(); ++i) {
        // A name longer than the table entry stops here, before b is read past its end.
        if (b[i] == '\0') return false;
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    // The entry must end too, so "F1" does not match "F10".
    return b[i] == '\0';
}
}  // namespace

const char* KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCodeCount ? kNames[i] : kNames[0];
}

bool KeyCodeFromName(std::string_view name, KeyCode& out) {
    // Starts at 1, so the text "None" counts as unknown.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (SameIgnoringCase(name, kNames[i])) {
            out = static_cast<KeyCode>(i);
            return true;
        }
    return false;
}
