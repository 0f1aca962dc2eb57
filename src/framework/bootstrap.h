#pragma once
// The entry of the game. On its first frame Bootstrap runs the start-up:
//   1. offer `config` to injection        5. pick up GameData and PlayerData from the offers
//   2. offer a new GameData               6. GamePreStartEvent (injection happens here)
//   3. collect every active game system   7. GameStartEvent (OnGameStart on every declared state)
//   4. run the installers by Order        8. enter the launch states in order
// Afterwards it forwards the frame calls to the current game state.
//
// Bootstrap starts early (kExecutionOrder) so that ordinary components find the progress record
// in their Start; the UI manager must start before it and uses a lower order still.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/fsm_processor.h"
#include "framework/game_state.h"
#include "framework/game_state_id.h"
#include "framework/injection_item.h"
#include "framework/singleton.h"
#include "platform/event/event.h"

namespace Tolvar {

class GameConfig;
class GameData;
class PlayerData;

class Bootstrap final : public Singleton<Bootstrap> {
public:
    static constexpr int kExecutionOrder = -1000;

    Bootstrap() { executionOrder = kExecutionOrder; }

    // How code reaches the game (docs/architecture.md, "How game code reaches the game"). Game
    // systems take `player`, `config` and `game` from injection; everything else comes here.

    /// The current world's game once its start-up has the progress record (PlayerData() is set);
    /// nullptr before that, and in a scene without a Bootstrap. For code that waits for the game
    /// or goes on without it.
    static Bootstrap* Started();
    /// The same for code that cannot go on without the progress record: throws std::logic_error
    /// "<who> needs the started game (a Bootstrap with its PlayerData), and there is none yet".
    static Bootstrap& Require(std::string_view who);
    /// The current world's Bootstrap, started or not, for code that needs only it: another
    /// system (GetSystem), a change of game state, a save, and the framework's own start-up
    /// (installers, the UI manager), which runs before the progress record exists. Throws
    /// std::logic_error "<who> needs a Bootstrap in the scene" when there is none.
    static Bootstrap& InScene(std::string_view who);

    /// The configuration asset handed to every system (set in the scene).
    GameConfig* config = nullptr;

    Tolvar::PlayerData* PlayerData() const { return playerData_; }
    Tolvar::GameData* GameData() const { return gameData_; }

    /// States entered in order at the end of start-up (set by GameStateInstaller).
    std::vector<GameStateID> launchStates;
    /// Every system active at start-up, by concrete class.
    std::unordered_map<std::type_index, GameSystem*> systems;
    /// Objects offered to the systems by injection, in offer order.
    std::vector<InjectionItem> itemsToInject;

    Event<> GamePreStartEvent;
    Event<> GameStartEvent;
    Event<> GameEndEvent;
    Event<> SaveEvent;
    Event<GameStateID> StateEnterEvent;
    Event<GameStateID> StateExitEvent;

    /// The machine of game states (set by GameStateInstaller).
    std::shared_ptr<FSMProcessor<GameStateID, GameState>> fsm;

    /// Leaves the current state and enters `id`; an undeclared `id` throws after the exit
    /// notifications, and the previous state stays current.
    void ChangeGameState(GameStateID id);
    /// Asks whoever keeps the progress to save it (SaveEvent); nothing else.
    void SaveGame();
    /// OnGameEnd to every state, a save, then the scene with that build index replaces this one.
    void GameRestart(int sceneIndex);

    /// The active system whose concrete class is exactly T; throws when there is none.
    template <class T>
    T& GetSystem() const {
        auto it = systems.find(std::type_index(typeid(T)));
        if (it == systems.end())
            throw std::out_of_range("Bootstrap has no active system of class " + ClassName<T>());
        return static_cast<T&>(*it->second);
    }

    GameStateID GetCurrentGamestateID() const;
    GameStateID GetLastGamestateID() const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void CollectSystems();
    void RunInstallers();

    Tolvar::PlayerData* playerData_ = nullptr;
    Tolvar::GameData* gameData_ = nullptr;
    GameState* currentState = nullptr;
    GameState* lastState = nullptr;
};

}  // namespace Tolvar
