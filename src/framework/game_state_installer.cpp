/*
 * Turns the scene's GameStateComponent declarations into states held by one FSMProcessor. A first
 * pass builds them all, a second registers and subscribes them, and a third joins them, so a state
 * may join one declared later in the scene. Bootstrap receives the launch list and the machine
 * last, after every join has resolved.
 */
#include "framework/game_state_installer.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "framework/bootstrap.h"
#include "framework/game_state_component.h"
#include "platform/scene/world.h"

namespace Tolvar {

void GameStateInstaller::Process() {
    Bootstrap& bootstrap = Bootstrap::InScene("GameStateInstaller");
    std::vector<GameStateID> launch = useArray ? gameStatesOrder : std::vector<GameStateID>{firstGameState};

    std::vector<GameStateComponent*> declarations = world().FindAll<GameStateComponent>();
    std::vector<std::pair<GameStateComponent*, std::shared_ptr<GameState>>> built;
    for (GameStateComponent* d : declarations) {
        // AddState would silently keep the first state of a repeated ID, so duplicates throw here,
        // before the second one is built.
        for (const auto& [other, _] : built)
            if (other->ID() == d->ID())
                throw std::runtime_error("The game state " + ToString(d->ID()) + " is declared twice: on '" +
                                         other->gameObject().name + "' and '" + d->gameObject().name + "'");
        built.emplace_back(d, d->CreateState());
    }

    fsm = std::make_shared<FSMProcessor<GameStateID, GameState>>();
    for (const auto& [declaration, state] : built) {
        fsm->AddState(declaration->ID(), state);
        // Each state hears every change and ignores IDs other than its own.
        fsm->OnStateEnter.Add(state.get(), &GameState::EnterState);
        fsm->OnStateExit.Add(state.get(), &GameState::ExitState);
        bootstrap.GameStartEvent.Add(state.get(), &GameState::GameStart);
        bootstrap.GameEndEvent.Add(state.get(), &GameState::GameEnd);
    }

    auto lookup = [&](GameStateID joined, const GameStateComponent& owner) -> GameState* {
        for (const auto& [declaration, state] : built)
            if (declaration->ID() == joined) return state.get();
        throw std::runtime_error("The game state " + ToString(owner.ID()) + " joins " + ToString(joined) +
                                 ", which no active GameStateComponent declares");
    };
    // Joining Pause at the beginning and Shop at the end of Game gives the run order Pause, Game,
    // Shop. Declaration order doesn't affect this, since joins aren't followed further.
    for (const auto& [declaration, state] : built) {
        if (!declaration->UseAdditionalStates()) continue;
        std::vector<GameState*> beginning, end;
        for (GameStateID id : declaration->AdditionalStatesInTheBegining()) beginning.push_back(lookup(id, *declaration));
        for (GameStateID id : declaration->AdditionalStatesInTheEnd()) end.push_back(lookup(id, *declaration));
        state->JoinStates(beginning, end);
    }

    bootstrap.launchStates = std::move(launch);
    bootstrap.fsm = fsm;
}

}  // namespace Tolvar
