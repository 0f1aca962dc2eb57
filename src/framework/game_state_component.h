#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/game_state.h"
#include "framework/game_state_id.h"
#include "platform/scene/component.h"

namespace Tolvar {

/// Declares one game state in the scene. The state's systems are the game systems found on this
/// object and below it, in pre-order; objects inactive by their own flag are skipped with all
/// below them, and so are disabled systems.
class GameStateComponent : public Component {
public:
    GameStateID id = GameStateID::Loading;
    bool useAdditionalStates = false;
    std::vector<GameStateID> additionalStatesInTheBegining;
    std::vector<GameStateID> additionalStatesInTheEnd;
    /// Class names of the collected systems, for display.
    std::vector<std::string> systemNames;

    GameStateID ID() const { return id; }
    bool UseAdditionalStates() const { return useAdditionalStates; }
    const std::vector<GameStateID>& AdditionalStatesInTheBegining() const { return additionalStatesInTheBegining; }
    const std::vector<GameStateID>& AdditionalStatesInTheEnd() const { return additionalStatesInTheEnd; }

    /// Collects the systems and builds a new state from them.
    std::shared_ptr<GameState> CreateState();
    /// The state built from this declaration, building it on first use.
    std::shared_ptr<GameState> GetState();

private:
    std::shared_ptr<GameState> state;
};

}  // namespace Tolvar
