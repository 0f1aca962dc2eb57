/*
 * Drives the framework through small scenes and checks which system callbacks arrive, in which
 * order and in which frame. A test sets up its scene inside the Build lambda, because start-up
 * runs in the first frame after that batch and reads the scene then. The probes write their calls
 * into one shared trace. TakeTrace empties it, so a comparison covers just what happened since the
 * previous TakeTrace. Error cases are read from the captured log or from the exception that
 * reaches the test.
 */
#include <algorithm>

#include "framework_fixture.h"

using namespace fwtest;
using Tolvar::GameStateID;
using Strings = std::vector<std::string>;

namespace {

// Overrides a single callback, so the updating list is the one place where it may turn up. It is
// also the registered parent that Unregistered derives from.
class UpdateOnly : public Probe {
    TOLVAR_GAME_SYSTEM(UpdateOnly)
public:
    void OnUpdate() override { Note("OnUpdate"); }
};

// Registered but without any callback: it must stay out of the lists although it is collected like
// the others.
class NothingOverridden : public Probe {
    TOLVAR_GAME_SYSTEM(NothingOverridden)
};

/// An abstract middle class that overrides callbacks for the classes below it.
class InitsInTheMiddle : public Probe {
public:
    void OnInit() override { Note("OnInit"); }
    void OnFixedUpdate() override { Note("OnFixedUpdate"); }
};
// Registers itself while OnInit and OnFixedUpdate come from the unregistered class above. This
// shows that inherited overrides count, not just those written in the registered class.
class BelowTheMiddle : public InitsInTheMiddle {
    TOLVAR_GAME_SYSTEM(BelowTheMiddle)
public:
    void OnStateExit() override { Note("OnStateExit"); }
};
/// Derives from a registered class without registering itself.
class Unregistered : public UpdateOnly {
public:
    void OnInit() override { Note("OnInit"); }
};

using SystemList = Tolvar::GameSystemLists::List;
bool Has(const SystemList& list, const Tolvar::IGameSystem* s) { return std::find(list.begin(), list.end(), s) != list.end(); }
// Copies the list into a vector so that contents and order can be compared with a plain expected
// vector.
std::vector<Tolvar::IGameSystem*> Entries(const SystemList& list) { return {list.begin(), list.end()}; }

}  // namespace

TEST_F(FrameworkTest, StartUpAndStateChangesDeliverInOrder) {
    Build([&] {
        AddFramework().AddComponent<EventProbeInstaller>();
        AddSystem<Lifecycle<1>>("g", Declare(GameStateID::Game, "Game"));
        AddSystem<Lifecycle<2>>("p", Declare(GameStateID::Pause, "Pause"));
        stateInstaller->firstGameState = GameStateID::Game;
    });
    // Lifecycle<2> hears OnGameStart although Pause is not entered; OnUpdate waits for the next frame.
    EXPECT_EQ(TakeTrace(), (Strings{"GamePreStartEvent", "g.OnGameStart", "p.OnGameStart", "GameStartEvent", "g.OnInit",
                                    "g.OnStateEnter", "StateEnterEvent Game"}));

    // The events enclose the callbacks: the exit event comes before OnStateExit, the enter event
    // after OnStateEnter. "p" gets its OnInit at this first entry to Pause, while "g" gets none on
    // its return to Game.
    bootstrap->ChangeGameState(GameStateID::Pause);
    bootstrap->ChangeGameState(GameStateID::Game);
    EXPECT_EQ(TakeTrace(), (Strings{"StateExitEvent Game", "g.OnStateExit", "p.OnInit", "p.OnStateEnter",
                                    "StateEnterEvent Pause", "StateExitEvent Pause", "p.OnStateExit", "g.OnStateEnter",
                                    "StateEnterEvent Game"}));
    EXPECT_EQ(bootstrap->GetCurrentGamestateID(), GameStateID::Game);
    EXPECT_EQ(bootstrap->GetLastGamestateID(), GameStateID::Pause);

    // Re-entering the current state runs its exit and entry again, without a second OnInit.
    bootstrap->ChangeGameState(GameStateID::Game);
    EXPECT_EQ(TakeTrace(), (Strings{"StateExitEvent Game", "g.OnStateExit", "g.OnStateEnter", "StateEnterEvent Game"}));
}

// Builds with zero frames so that the start-up frame can be looked at by itself.
TEST_F(FrameworkTest, NoFrameCallbackBeforeTheListsAreComplete) {
    Build([&] {
        AddFramework();
        AddSystem<AllCallbacks>("a", Declare(GameStateID::Game, "Game"));
    }, 0);
    Frames(1);
    Strings first = TakeTrace();
    EXPECT_EQ(std::count(first.begin(), first.end(), "a.OnUpdate"), 0);
    EXPECT_EQ(std::count(first.begin(), first.end(), "a.OnFixedUpdate"), 0);
    // The second frame is the first with complete lists. The fixture's frame time gives one
    // physics step per frame, hence exactly one OnFixedUpdate, ahead of OnUpdate and OnLateUpdate.
    Frames(1);
    EXPECT_EQ(TakeTrace(), (Strings{"a.OnFixedUpdate", "a.OnUpdate", "a.OnLateUpdate"}));
}

// Needs two frames before the lists are read, since the per-frame lists are not complete in the
// start-up frame.
TEST_F(FrameworkTest, ListsFollowTheClassesOverrides) {
    UpdateOnly* updateOnly = nullptr;
    NothingOverridden* nothing = nullptr;
    BelowTheMiddle* below = nullptr;
    AllCallbacks* all = nullptr;
    SceneObject* game = nullptr;
    Build([&] {
        AddFramework();
        game = &Declare(GameStateID::Game, "Game");
        updateOnly = &AddSystem<UpdateOnly>("u", *game);
        nothing = &AddSystem<NothingOverridden>("n", *game);
        below = &AddSystem<BelowTheMiddle>("b", *game);
        all = &AddSystem<AllCallbacks>("a", *game);
    }, 2);
    const auto& d = bootstrap->fsm->GetState(GameStateID::Game).GetData();
    // One list with the expected membership of the four systems: u for updateOnly, n for nothing,
    // b for below, a for all. The fixed-update row, for example, is false, false, true, true,
    // because "b" inherits that override and "a" has its own.
    struct Row {
        const SystemList* list;
        bool u, n, b, a;
    };
    // One-shot lists are released after use, so they are checked on a fresh state below.
    const Row rows[] = {
        {&d.StateEnteringSystems, false, false, false, true}, {&d.UpdatingSystems, true, false, false, true},
        {&d.LateUpdatingSystems, false, false, false, true},  {&d.FixedUpdatingSystems, false, false, true, true},
        {&d.TickingSystems, false, false, false, true},       {&d.StateExitingSystems, false, false, true, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Has(*r.list, updateOnly), r.u);
        EXPECT_EQ(Has(*r.list, nothing), r.n);
        EXPECT_EQ(Has(*r.list, below), r.b);
        EXPECT_EQ(Has(*r.list, all), r.a);
    }
    EXPECT_TRUE(d.InitingSystems.empty());
    EXPECT_TRUE(d.GameStartingSystems.empty());

    // A state made by hand from the same systems has not run its one-shot callbacks, so those
    // lists are still filled. They keep the order of the vector passed in: "below" stands before
    // "all", and the two systems without OnInit are left out.
    Tolvar::GameState fresh(GameStateID::Menu, {updateOnly, nothing, below, all});
    EXPECT_EQ(Entries(fresh.GetData().InitingSystems), (std::vector<Tolvar::IGameSystem*>{below, all}));
    EXPECT_EQ(Entries(fresh.GetData().GameStartingSystems), (std::vector<Tolvar::IGameSystem*>{all}));
    EXPECT_EQ(Entries(fresh.GetData().GameEndingSystems), (std::vector<Tolvar::IGameSystem*>{all}));
    EXPECT_TRUE(fresh.GetData().UpdatingSystems.empty());  // until the main-thread queue runs

    // Nothing ever walks the custom-tick list.
    Strings trace = TakeTrace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a.OnCustomTick"), 0);
}

// Unregistered carries only the registration inherited from UpdateOnly, which names a different
// class. Start-up logs an error that tells which declaration to add and leaves the system out:
// neither its own OnInit nor the inherited OnUpdate appears in two frames.
TEST_F(FrameworkTest, AClassThatInheritsARegistrationIsRefused) {
    Unregistered* u = nullptr;
    Build([&] {
        AddFramework();
        u = &AddSystem<Unregistered>("x", Declare(GameStateID::Game, "Game"));
    }, 2);
    EXPECT_TRUE(log.sink.Contains("declare TOLVAR_GAME_SYSTEM(Unregistered)", LogLevel::Error));
    const auto& d = bootstrap->fsm->GetState(GameStateID::Game).GetData();
    EXPECT_FALSE(Has(d.UpdatingSystems, u));
    EXPECT_TRUE(TakeTrace().empty());
}

// Shop is joined to Game at the beginning and to Pause at the end, so the same system "s" runs
// before "g" in one state and after "p" in the other. It gets OnGameStart, OnInit and OnUpdate
// through its hosts, but no OnStateEnter or OnStateExit, although its class overrides both.
TEST_F(FrameworkTest, JoinedStatesRunAroundTheirHostAndInitOnce) {
    Build([&] {
        AddFramework();
        SceneObject& game = Declare(GameStateID::Game, "Game");
        game.GetComponent<GameStateComponent>()->useAdditionalStates = true;
        game.GetComponent<GameStateComponent>()->additionalStatesInTheBegining = {GameStateID::Shop};
        AddSystem<Lifecycle<1>>("g", game);
        SceneObject& pause = Declare(GameStateID::Pause, "Pause");
        pause.GetComponent<GameStateComponent>()->useAdditionalStates = true;
        pause.GetComponent<GameStateComponent>()->additionalStatesInTheEnd = {GameStateID::Shop};
        AddSystem<Lifecycle<2>>("p", pause);
        AddSystem<Lifecycle<3>>("s", Declare(GameStateID::Shop, "Shared"));
    });
    // Game's GameStart already reaches the shared state's systems, and releases their list.
    EXPECT_EQ(TakeTrace(), (Strings{"s.OnGameStart", "g.OnGameStart", "p.OnGameStart", "s.OnInit", "g.OnInit",
                                    "g.OnStateEnter"}));
    Frames(1);
    EXPECT_EQ(TakeTrace(), (Strings{"s.OnUpdate", "g.OnUpdate"}));

    // "s" was initialised with Game, so entering Pause gives OnInit to "p" alone. The update order
    // turns round to "p" then "s", because Pause lists Shop at its end.
    bootstrap->ChangeGameState(GameStateID::Pause);
    Frames(1);
    EXPECT_EQ(TakeTrace(), (Strings{"g.OnStateExit", "p.OnInit", "p.OnStateEnter", "p.OnUpdate", "s.OnUpdate"}));
}

// The system sits below Pause, which itself sits below Game, so both declarations collect it. Each
// state has its own one-shot lists: OnGameStart comes twice during start-up, and OnInit comes
// again at the first entry to Pause.
TEST_F(FrameworkTest, ASystemInTwoDeclarationsHearsOneShotsOncePerState) {
    Build([&] {
        AddFramework();
        SceneObject& game = Declare(GameStateID::Game, "Game");
        SceneObject& pause = Declare(GameStateID::Pause, "Pause", &game.transform());
        AddSystem<Lifecycle<1>>("both", pause);
    });
    EXPECT_EQ(TakeTrace(), (Strings{"both.OnGameStart", "both.OnGameStart", "both.OnInit", "both.OnStateEnter"}));
    bootstrap->ChangeGameState(GameStateID::Pause);
    EXPECT_EQ(TakeTrace(), (Strings{"both.OnStateExit", "both.OnInit", "both.OnStateEnter"}));
}

// The exit of Game runs before the missing state is looked up, so the exception arrives after
// OnStateExit. The current id stays at Game and its systems go on updating, without a new
// OnStateEnter.
TEST_F(FrameworkTest, ChangingToAnUndeclaredStateKeepsThePreviousOne) {
    Build([&] {
        AddFramework().AddComponent<EventProbeInstaller>();
        AddSystem<Lifecycle<1>>("g", Declare(GameStateID::Game, "Game"));
    });
    TakeTrace();
    EXPECT_THROW(bootstrap->ChangeGameState(GameStateID::Result), std::out_of_range);
    EXPECT_EQ(TakeTrace(), (Strings{"StateExitEvent Game", "g.OnStateExit"}));
    EXPECT_EQ(bootstrap->GetCurrentGamestateID(), GameStateID::Game);
    Frames(2);
    EXPECT_EQ(TakeTrace(), (Strings{"g.OnUpdate", "g.OnUpdate"}));
}

namespace {
// One way to break a valid scene and the text the log must then contain. The spoil member is a
// plain function pointer, so the lambdas in the table cannot capture and get the fixture as an
// argument instead.
struct StartUpError {
    const char* name;
    bool withPlayerData;
    void (*spoil)(FrameworkTest&);
    const char* error;
};
// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from
// ::testing::Test and must not get a second copy of it.
struct StartUpErrors : FrameworkTest, ::testing::WithParamInterface<StartUpError> {};

const StartUpError kStartUpErrors[] = {
    {"SecondSystemOfAClass", true,
     [](FrameworkTest& t) { t.AddSystem<Lifecycle<2>>("two", *t.world.FindObject("Game")); },
     "Two active systems of class Lifecycle<2>"},
    {"NoPlayerData", false, [](FrameworkTest&) {}, "no PlayerData"},
    {"StateDeclaredTwice", true, [](FrameworkTest& t) { t.Declare(GameStateID::Game, "Again"); },
     "The game state Game is declared twice"},
    {"JoinedStateUndeclared", true,
     [](FrameworkTest& t) {
         // The declaration component is changed inside the batch, before start-up reads it. Shop
         // is joined but not declared anywhere in this scene.
         auto* c = t.world.FindObject("Game")->GetComponent<Tolvar::GameStateComponent>();
         c->useAdditionalStates = true;
         c->additionalStatesInTheEnd = {GameStateID::Shop};
     },
     "joins Shop, which no active GameStateComponent declares"},
    {"LaunchStateUndeclared", true, [](FrameworkTest& t) { t.stateInstaller->firstGameState = GameStateID::Menu; },
     "No state registered under the key Menu"},
    {"NoLaunchState", true,
     [](FrameworkTest& t) {
         // With the array switched on, firstGameState no longer counts, so an empty order leaves
         // nothing to enter.
         t.stateInstaller->useArray = true;
         t.stateInstaller->gameStatesOrder = {};
     },
     "no launch state"},
};
}  // namespace

TEST_P(StartUpErrors, StopStartUpWithAClearError) {
    const StartUpError& c = GetParam();
    Build([&] {
        AddFramework(c.withPlayerData);
        AddSystem<Lifecycle<2>>("g", Declare(GameStateID::Game, "Game"));
        // Runs last in the batch, when the Game object and the installers it may want to change
        // already exist.
        c.spoil(*this);
    });
    EXPECT_TRUE(log.sink.Contains(c.error, LogLevel::Error));
    Strings trace = TakeTrace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "g.OnStateEnter"), 0);
    Frames(2);  // and the frames after it do not fail again
    // The trace was emptied above, so this proves that a stopped start-up is followed by no
    // callbacks at all. The count of one below covers three frames, one from Build and two here,
    // so start-up is not tried again.
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 1);
}
// GoogleTest allows only letters, digits and underscores in these names, which is why the rows are
// named without spaces.
INSTANTIATE_TEST_SUITE_P(Framework, StartUpErrors, ::testing::ValuesIn(kStartUpErrors),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
/// Fails in OnInit and in every OnUpdate, after noting the call.
class Thrower : public Probe {
    TOLVAR_GAME_SYSTEM(Thrower)
public:
    void OnInit() override {
        // Noted before the throw, so the trace shows that the call reached this system.
        Note("OnInit");
        throw std::runtime_error("init failed");
    }
    void OnUpdate() override {
        Note("OnUpdate");
        throw std::runtime_error("update failed");
    }
};

// Keeps the entries of one callback in their order. With "OnInit", a trace of "a.OnInit",
// "a.OnStateEnter", "t.OnInit" becomes "a.OnInit", "t.OnInit".
Strings Only(const Strings& trace, const std::string& callback) {
    Strings out;
    for (const std::string& s : trace)
        if (s.ends_with("." + callback)) out.push_back(s);
    return out;
}
}  // namespace

// A failing callback ends its pass over the list: the systems after it miss that call. The next
// entry of the state gives OnInit to those that missed it (and to nobody twice); the next frame
// updates afresh.
TEST_F(FrameworkTest, ACallbackThatThrowsEndsOnlyThatPass) {
    Build([&] {
        AddFramework();
        AddSystem<Lifecycle<1>>("g", Declare(GameStateID::Game, "Game"));
        SceneObject& pause = Declare(GameStateID::Pause, "Pause");
        AddSystem<Lifecycle<2>>("a", pause);
        AddSystem<Thrower>("t", pause);
        AddSystem<Lifecycle<3>>("c", pause);
    }, 2);
    TakeTrace();
    // The order in Pause is a, t, c. The exception leaves the pass at "t" and travels out through
    // ChangeGameState, so "c" has no OnInit yet.
    EXPECT_THROW(bootstrap->ChangeGameState(GameStateID::Pause), std::runtime_error);
    EXPECT_EQ(Only(TakeTrace(), "OnInit"), (Strings{"a.OnInit", "t.OnInit"}));

    // "t" is not called again although its OnInit failed: being called uses up the turn, whatever
    // the outcome.
    bootstrap->ChangeGameState(GameStateID::Pause);
    EXPECT_EQ(Only(TakeTrace(), "OnInit"), (Strings{"c.OnInit"}));
    bootstrap->ChangeGameState(GameStateID::Game);
    bootstrap->ChangeGameState(GameStateID::Pause);
    EXPECT_TRUE(Only(TakeTrace(), "OnInit").empty());

    // Unlike the OnInit failure, an exception in an update does not reach the test; it is logged.
    // Two frames give two errors, and "c" behind the thrower misses both updates. That the total
    // is two also shows that the earlier OnInit failure, which went to the caller, was not logged.
    Frames(2);
    EXPECT_EQ(Only(TakeTrace(), "OnUpdate"), (Strings{"a.OnUpdate", "t.OnUpdate", "a.OnUpdate", "t.OnUpdate"}));
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.sink.Contains("update failed", LogLevel::Error));
}

TEST_F(FrameworkTest, TheGameIsThereForCodeOnceStartUpHasTheProgress) {
    // Turns the outcome into text, so that a call that fails to throw shows up as "no error" in
    // the comparison instead of ending the test.
    auto requireMessage = [](const char* who) -> std::string {
        try {
            Bootstrap::Require(who);
        } catch (const std::logic_error& e) {
            return e.what();
        }
        return "no error";
    };
    // No Bootstrap at all: nothing is started, and the error names the caller and its need.
    EXPECT_EQ(Bootstrap::Started(), nullptr);
    EXPECT_EQ(requireMessage("The test's sale"),
              "The test's sale needs the started game (a Bootstrap with its PlayerData), and there is none yet");
    EXPECT_THROW(Bootstrap::InScene("The test's installer"), std::logic_error);

    // A Bootstrap before its first frame is in the scene but has no progress yet.
    Build([&] {
        AddFramework();
        Declare(GameStateID::Game, "Game");
    }, 0);
    EXPECT_EQ(&Bootstrap::InScene("The test's installer"), bootstrap);
    EXPECT_EQ(Bootstrap::Started(), nullptr);
    EXPECT_NE(requireMessage("The test's sale").find("needs the started game"), std::string::npos);

    // Start-up runs in this frame and provides the PlayerData. From then on Started and Require
    // return the same Bootstrap that InScene already found.
    Frames(1);
    EXPECT_EQ(Bootstrap::Started(), bootstrap);
    EXPECT_EQ(&Bootstrap::Require("The test's sale"), bootstrap);
    EXPECT_NE(bootstrap->PlayerData(), nullptr);
}
