/*
 * Takes a destroyed system out of the state lists holding it, and registers the inherited fields
 * for injection.
 */
#include "framework/game_system.h"

#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/game_state.h"
#include "framework/save/player_data.h"

namespace Tolvar {

GameSystem::~GameSystem() {
    // Forget leaves memberships_ untouched, so iterating it here stays valid.
    for (GameSystemLists* lists : memberships_) lists->Forget(this);
}

void GameSystem::RegisterInjections(InjectionFields& fields) {
    fields.Add<&GameSystem::player>();
    fields.Add<&GameSystem::config>();
    fields.Add<&GameSystem::game>();
}

}  // namespace Tolvar
