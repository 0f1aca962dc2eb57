#pragma once
// A game state: a fixed set of systems plus the states joined to it, and the per-callback lists
// that decide who hears what. The lists are built once, when the state is built; frame calls only
// walk them and allocate nothing.
#include <memory>
#include <vector>

#include "framework/game_state_id.h"
#include "framework/game_system.h"
#include "platform/core/walk_list.h"

class World;

namespace Tolvar {

/// The per-callback lists of one state: each holds, in the state's system order, the systems whose
/// class overrides that callback. The one-shot and enter/exit lists are built at once; the
/// per-frame lists a frame later, through the engine's main-thread queue, so that no system gets a
/// frame callback before the frame after its state was built. A system destroyed while a list is
/// walked is blanked there and skipped (WalkList).
class GameSystemLists {
public:
    explicit GameSystemLists(const std::vector<IGameSystem*>& systems);
    ~GameSystemLists();
    GameSystemLists(const GameSystemLists&) = delete;
    GameSystemLists& operator=(const GameSystemLists&) = delete;

    using List = WalkList<IGameSystem*>;
    List GameStartingSystems;
    List StateEnteringSystems;
    List InitingSystems;
    List UpdatingSystems;
    List LateUpdatingSystems;
    List FixedUpdatingSystems;
    List TickingSystems;
    List StateExitingSystems;
    List GameEndingSystems;

    /// Whether the second building phase (the per-frame lists) has run.
    bool PerFrameListsBuilt() const { return perFrameListsBuilt_; }

private:
    friend class GameSystem;
    void BuildPerFrameLists();
    /// Takes a destroyed system out of every list.
    void Forget(IGameSystem* system);

    std::vector<IGameSystem*> systems_;
    World* world_ = nullptr;        // whose main-thread queue holds the second phase
    unsigned perFrameTask_ = 0;     // that queued task, until it has run
    bool perFrameListsBuilt_ = false;
};

class GameState {
public:
    using Data = GameSystemLists;

    GameState(GameStateID id, std::vector<IGameSystem*> systems);
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    GameStateID ID() const { return id_; }
    /// The states whose systems run while this one is current, in run order (this one included).
    const std::vector<GameState*>& StatesIncludingSubstates() const { return statesIncludingSubstates_; }

    /// This state's own systems, in collection order.
    std::vector<IGameSystem*> Systems;

    /// Puts `statesInTheBegining` before and `statesInTheEnd` after the states included so far.
    /// Joined states lend only their own lists; what is joined to them is not followed.
    void JoinStates(const std::vector<GameState*>& statesInTheBegining, const std::vector<GameState*>& statesInTheEnd);

    // One-shot callbacks over every included state; a system leaves its list as it is called, so
    // a state shared by several others delivers them once, and when a callback throws, the systems
    // after it get theirs from the next walk.
    void GameStart();
    void Init();
    void GameEnd();

    /// Acts only on its own ID: Init over the included states, then OnStateEnter on its own systems.
    void EnterState(GameStateID ID);
    /// Acts only on its own ID: OnStateExit on its own systems.
    void ExitState(GameStateID ID);

    void Update();
    void LateUpdate();
    void FixedUpdate();

    /// Read-only view of this state's own lists (for the editor and diagnostics).
    const Data& GetData() const { return data_; }

private:
    const GameStateID id_;
    std::vector<GameState*> statesIncludingSubstates_;
    Data data_;
};

}  // namespace Tolvar
