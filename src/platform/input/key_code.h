#pragma once
// The keys the game and its tools listen to. The front end maps its window system's keys onto
// these; input scripts name them with KeyCodeName's spelling.
#include <cstdint>
#include <string_view>

enum class KeyCode : std::uint8_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Escape, Return, Tab, Backspace, LeftShift,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

/// "A", "Alpha0", "Space", "UpArrow", "F1", ...; "None" for anything out of range.
const char* KeyCodeName(KeyCode key);
/// Reads a name written by KeyCodeName (any letter case). False, and `out` untouched, if unknown.
bool KeyCodeFromName(std::string_view name, KeyCode& out);
