#pragma once
#include <cstdint>
#include <string>

namespace Tolvar {

enum class GameStateID : std::int32_t {
    Loading = 0,
    Menu = 1,
    Game = 2,
    Pause = 3,
    Result = 10,
    Shop = 20,
    Settings = 30,
};

/// The enumerator's name ("Game"); a value outside the enumeration gives its number.
std::string ToString(GameStateID id);

}  // namespace Tolvar
