/*
 * Turns a browser key name into a KeyCode without keeping any state. Letters, digits and function
 * keys are recognised by pattern and computed as an offset from the first key of their run; the
 * other keys are looked up by exact name in a small table.
 */
#include "app/browser/dom_key.h"

namespace {
// Right only while A to Z, Alpha0 to Alpha9 and F1 to F12 are each consecutive in KeyCode.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

// "F1".."F12" -> 0..11; -1 for anything else.
int FunctionKey(std::string_view code) {
    if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return -1;
    int n = 0;
    for (char c : code.substr(1)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    // The leading-zero test refuses "F01". "F12" builds 1, then 12, and returns 11; "F13" gives
    // -1.
    return code[1] != '0' && n >= 1 && n <= 12 ? n - 1 : -1;
}
}  // namespace

KeyCode KeyCodeFromDomCode(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') return Offset(KeyCode::A, code[3] - 'A');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return Offset(KeyCode::Alpha0, code[5] - '0');
    if (const int f = FunctionKey(code); f >= 0) return Offset(KeyCode::F1, f);
    struct Named {
        std::string_view code;
        KeyCode key;
    };
    static constexpr Named kNamed[] = {
        {"Space", KeyCode::Space},         {"Escape", KeyCode::Escape},       {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},  {"Tab", KeyCode::Tab},             {"Backspace", KeyCode::Backspace},
        {"ShiftLeft", KeyCode::LeftShift}, {"ArrowUp", KeyCode::UpArrow},     {"ArrowDown", KeyCode::DownArrow},
        {"ArrowLeft", KeyCode::LeftArrow}, {"ArrowRight", KeyCode::RightArrow},
    };
    for (const Named& n : kNamed)
        if (n.code == code) return n.key;
    return KeyCode::None;
}
