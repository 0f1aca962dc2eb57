#pragma once
#include <type_traits>

#include "framework/game_system.h"
#include "framework/ui_screens/ui_screen.h"

namespace Tolvar {

/// Base of a game system that works with one screen of its own type: the UIManager offers every
/// screen of a UIScreen subclass to injection, and `screen` receives the one of class T. A
/// concrete class still names itself with TOLVAR_GAME_SYSTEM.
template <class T>
class GameSystemWithScreen : public GameSystem {
    static_assert(std::is_base_of_v<UIScreen, T>, "a system's screen is a UIScreen");

public:
    static void RegisterInjections(InjectionFields& fields) { fields.Add<&GameSystemWithScreen::screen>(); }

protected:
    T* screen = nullptr;
};

}  // namespace Tolvar
