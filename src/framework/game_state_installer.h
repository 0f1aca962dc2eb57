#pragma once
#include <memory>
#include <vector>

#include "framework/fsm_processor.h"
#include "framework/game_state.h"
#include "framework/game_state_id.h"
#include "framework/installer.h"

namespace Tolvar {

/// Builds the game states from the scene's declarations, joins the shared ones, wires them to the
/// machine and to Bootstrap's start and end events, and tells Bootstrap what to launch. Enters
/// nothing itself.
class GameStateInstaller final : public Installer {
public:
    /// Launch the states of gameStatesOrder in sequence instead of firstGameState alone.
    bool useArray = false;
    GameStateID firstGameState = GameStateID::Game;
    std::vector<GameStateID> gameStatesOrder;
    std::shared_ptr<FSMProcessor<GameStateID, GameState>> fsm;

    int Order() const override { return 1; }
    void Process() override;
};

}  // namespace Tolvar
