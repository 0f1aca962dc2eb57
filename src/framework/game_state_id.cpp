/*
 * Gives a state id readable text, which the installer puts into its error messages.
 */
#include "framework/game_state_id.h"

namespace Tolvar {

std::string ToString(GameStateID id) {
    switch (id) {
        case GameStateID::Loading: return "Loading";
        case GameStateID::Menu: return "Menu";
        case GameStateID::Game: return "Game";
        case GameStateID::Pause: return "Pause";
        case GameStateID::Result: return "Result";
        case GameStateID::Shop: return "Shop";
        case GameStateID::Settings: return "Settings";
    }
    // Reached by a value cast from an unlisted number: 5 gives "5".
    return std::to_string(static_cast<std::int32_t>(id));
}

}  // namespace Tolvar
