#pragma once
// The page's keys: a KeyboardEvent's `code` (the key's place on the keyboard, "KeyW", "ArrowUp",
// "F3", whatever layout is set) to the game's KeyCode.
#include <string_view>

#include "platform/input/key_code.h"

/// KeyCode::None for keys the game does not listen to.
KeyCode KeyCodeFromDomCode(std::string_view code);
