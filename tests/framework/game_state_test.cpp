/*
 * Checks how state declarations in a scene become states with their systems, and how long both
 * live. The tests cover collection from the hierarchy, the launch list, lookup by class,
 * destruction in either order and the restart that saves and reloads the scene. Scene tests build
 * through the fixture and compare its shared trace, which they empty between steps. The state
 * machine is also tested alone, with plain strings as states.
 */
#include <algorithm>

#include "framework/fsm_processor.h"
#include "framework_fixture.h"

using namespace fwtest;
using Tolvar::GameStateID;
using Strings = std::vector<std::string>;

// The expected names give the order: the declaring object first, then a child together with
// everything below it, then the next child.
TEST_F(FrameworkTest, SystemsAreCollectedInPreOrderSkippingInactiveObjects) {
    GameStateComponent* declaration = nullptr;
    Probe* disabled = nullptr;
    Build([&] {
        AddFramework();
        SceneObject& game = Declare(GameStateID::Game, "Game");
        declaration = game.GetComponent<GameStateComponent>();
        game.AddComponent<Lifecycle<1>>();
        SceneObject& first = world.CreateObject("first", &game.transform());
        first.AddComponent<Lifecycle<2>>();
        first.AddComponent<Lifecycle<9>>();  // a second system on one object is not collected
        AddSystem<Lifecycle<3>>("first.child", first);
        AddSystem<Lifecycle<4>>("second", game);
        SceneObject& off = world.CreateObject("off", &game.transform());
        // "below-off" is active itself and is left out only because its parent is not, whereas
        // "off-itself" is switched off directly.
        off.SetActive(false);
        AddSystem<Lifecycle<5>>("below-off", off);
        AddSystem<Lifecycle<6>>("off-itself", game).gameObject().SetActive(false);
        // A disabled system is passed over like an inactive one; an enabled one beside it counts.
        SceneObject& mixed = world.CreateObject("mixed", &game.transform());
        // The disabled system stands first on its object, yet Lifecycle<8> after it is collected.
        // Lifecycle<9> above is dropped because an enabled system comes before it.
        disabled = &mixed.AddComponent<Lifecycle<7>>();
        disabled->SetEnabled(false);
        mixed.AddComponent<Lifecycle<8>>();
    });
    EXPECT_EQ(declaration->systemNames,
              (Strings{"Lifecycle<1>", "Lifecycle<2>", "Lifecycle<3>", "Lifecycle<4>", "Lifecycle<8>"}));
    // The inactive ones are not systems of the run at all.
    EXPECT_EQ(bootstrap->systems.count(typeid(Lifecycle<5>)), 0u);
    EXPECT_EQ(bootstrap->systems.count(typeid(Lifecycle<6>)), 0u);
    EXPECT_EQ(bootstrap->systems.count(typeid(Lifecycle<7>)), 0u);
    EXPECT_EQ(bootstrap->systems.count(typeid(Lifecycle<8>)), 1u);
    Strings trace = TakeTrace();
    // Matches on part of the name, so it covers both "below-off" and "off-itself".
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& s) { return s.find("off") != std::string::npos; }),
              0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "mixed.OnInit"), 1);
    // A system that was passed over is not injected either, so its player pointer stays null.
    EXPECT_EQ(disabled->Player(), nullptr);
}

TEST_F(FrameworkTest, ADeclarationOnAnInactiveObjectIsUnknown) {
    Build([&] {
        AddFramework();
        AddSystem<Lifecycle<1>>("g", Declare(GameStateID::Game, "Game"));
        SceneObject& pause = Declare(GameStateID::Pause, "Pause");
        AddSystem<Lifecycle<2>>("p", pause);
        // Switched off within the batch, before start-up looks for declarations. Asking for such a
        // state throws instead of returning something empty.
        pause.SetActive(false);
    });
    EXPECT_THROW(bootstrap->fsm->GetState(GameStateID::Pause), std::out_of_range);
    EXPECT_EQ(bootstrap->fsm->GetAllStates().size(), 1u);
}

namespace {
// Both launch settings are filled in for either case, so useArray alone decides which one counts.
struct LaunchCase {
    const char* name;
    bool useArray;
    std::vector<GameStateID> order;
    Strings expected;
};
struct LaunchLists : FrameworkTest, ::testing::WithParamInterface<LaunchCase> {};
}  // namespace

TEST_P(LaunchLists, EnterTheLaunchStatesDuringStartUp) {
    Build([&] {
        AddFramework();
        stateInstaller->useArray = GetParam().useArray;
        stateInstaller->firstGameState = GameStateID::Game;
        stateInstaller->gameStatesOrder = GetParam().order;
        AddSystem<Lifecycle<1>>("g", Declare(GameStateID::Game, "Game"));
        AddSystem<Lifecycle<2>>("l", Declare(GameStateID::Loading, "Loading"));
    });
    Strings trace = TakeTrace();
    // OnGameStart goes to the systems of declared states whether or not they are launched, so it
    // is removed here and the trace shows just the entries and exits.
    trace.erase(std::remove_if(trace.begin(), trace.end(), [](const std::string& s) { return s.ends_with("OnGameStart"); }),
                trace.end());
    EXPECT_EQ(trace, GetParam().expected);
    EXPECT_EQ(bootstrap->GetCurrentGamestateID(), GameStateID::Game);
}
// In the array case Loading is entered and left again before Game is entered, all within the one
// frame that Build runs. Loading therefore gets its OnInit but no update.
INSTANTIATE_TEST_SUITE_P(
    Framework, LaunchLists,
    ::testing::Values(LaunchCase{"SingleIgnoresTheArray", false, {GameStateID::Loading}, {"g.OnInit", "g.OnStateEnter"}},
                      LaunchCase{"ArrayInOrder",
                                 true,
                                 {GameStateID::Loading, GameStateID::Game},
                                 {"l.OnInit", "l.OnStateEnter", "l.OnStateExit", "g.OnInit", "g.OnStateEnter"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A second AddState under a used key is ignored, so key 1 still leads to the first object. There
// is no current state until the first ChangeState.
TEST(FSMProcessor, KeepsTheFirstRegistrationAndReEntersTheCurrentKey) {
    Tolvar::FSMProcessor<int, std::string> fsm;
    auto first = std::make_shared<std::string>("first");
    fsm.AddState(1, first);
    fsm.AddState(1, std::make_shared<std::string>("second"));
    fsm.AddState(2, std::make_shared<std::string>("two"));
    EXPECT_EQ(&fsm.GetState(1), first.get());
    EXPECT_EQ(fsm.CurrentState(), nullptr);

    Strings calls;
    fsm.OnStateExit.Add([&](int k) { calls.push_back("exit " + std::to_string(k)); });
    fsm.OnStateEnter.Add([&](int k) { calls.push_back("enter " + std::to_string(k)); });
    fsm.ChangeState(1);  // nothing to exit yet
    fsm.ChangeState(1);
    // The current state is exited before the key is looked up, which explains the last "exit 1" in
    // the list. Key and state stay at 1 after the exception.
    EXPECT_THROW(fsm.ChangeState(3), std::out_of_range);
    EXPECT_EQ(calls, (Strings{"enter 1", "exit 1", "enter 1", "exit 1"}));
    EXPECT_EQ(fsm.CurrentStateKey(), 1);
    EXPECT_EQ(fsm.CurrentState(), first.get());
}

// Both are created in one batch. The later one becomes the instance, the object of the earlier one
// is destroyed, and the logged name is that of the removed object.
TEST_F(FrameworkTest, TheBootstrapCreatedLastSurvives) {
    Bootstrap* second = nullptr;
    Build([&] {
        AddFramework();
        AddSystem<Lifecycle<1>>("g", Declare(GameStateID::Game, "Game"));
        second = &world.CreateObject("Bootstrap 2").AddComponentWith<Bootstrap>([&](Bootstrap& b) { b.config = &config; });
    });
    EXPECT_EQ(Bootstrap::Instance(), second);
    EXPECT_EQ(world.FindObject("Bootstrap"), nullptr);
    EXPECT_TRUE(log.sink.Contains(
        "Found duplicate Singleton in scene hierarchy. Type of: Bootstrap and GO name: Bootstrap!", LogLevel::Error));
}

// Lookup goes by the exact class. Probe is a base of the registered system and still throws, just
// like a class with no system in the scene.
TEST_F(FrameworkTest, GetSystemFindsExactClassesOnly) {
    Build([&] {
        AddFramework();
        AddSystem<Lifecycle<1>>("g", Declare(GameStateID::Game, "Game"));
    });
    EXPECT_EQ(bootstrap->GetSystem<Lifecycle<1>>().gameObject().name, "g");
    EXPECT_THROW(bootstrap->GetSystem<Probe>(), std::out_of_range);
    EXPECT_THROW(bootstrap->GetSystem<Lifecycle<2>>(), std::out_of_range);
}

TEST_F(FrameworkTest, ADestroyedSystemLeavesTheLists) {
    Lifecycle<2>* doomed = nullptr;
    Build([&] {
        AddFramework();
        SceneObject& game = Declare(GameStateID::Game, "Game");
        AddSystem<Lifecycle<1>>("a", game);
        doomed = &AddSystem<Lifecycle<2>>("b", game);
        AddSystem<Lifecycle<3>>("c", game);
    }, 2);
    world.Destroy(doomed->gameObject());
    Frames(1);  // b still updates in the frame it was destroyed in, as a deferred destroy allows
    TakeTrace();
    Frames(1);
    // Re-entering the current state walks the exit and entry lists as well, so the absence of "b"
    // is checked there and not only for updates.
    bootstrap->ChangeGameState(GameStateID::Game);
    EXPECT_EQ(TakeTrace(), (Strings{"a.OnUpdate", "c.OnUpdate", "a.OnStateExit", "c.OnStateExit", "a.OnStateEnter",
                                    "c.OnStateEnter"}));
}

TEST_F(FrameworkTest, AStateAndItsSystemsMayGoInEitherOrder) {
    // Gone before its second building phase ran: the phase is called off. Gone before its system:
    // the system's later destruction leaves nothing behind. (The sanitizer build checks the memory.)
    SceneObject& holder = world.CreateObject("holder");
    AllCallbacks& system = holder.AddComponent<AllCallbacks>();
    // Building the per-frame lists is left to a later frame, so the reset below destroys the state
    // while that work is still waiting.
    auto state = std::make_unique<Tolvar::GameState>(GameStateID::Menu, std::vector<Tolvar::IGameSystem*>{&system});
    state.reset();
    Frames(2);
    world.Destroy(holder);
    Frames(1);

    // And the other way round: a system destroyed first leaves the state's lists.
    SceneObject& second = world.CreateObject("second");
    Tolvar::GameState kept(GameStateID::Menu, {&second.AddComponent<AllCallbacks>()});
    Frames(1);
    // Must hold before the destruction: a list that had not been built yet would be empty anyway
    // and would prove nothing below.
    ASSERT_TRUE(kept.GetData().PerFrameListsBuilt());
    world.Destroy(second);
    Frames(1);
    EXPECT_TRUE(kept.GetData().UpdatingSystems.empty());
    EXPECT_TRUE(kept.GetData().InitingSystems.empty());
    TakeTrace();
}

TEST_F(FrameworkTest, GameRestartEndsSavesAndReloadsTheScene) {
    // The scene is registered as a function because a restart runs it again. AddFramework then
    // sets the fixture's bootstrap pointer to the new object.
    world.RegisterScene(0, [&](World&) {
        AddFramework().AddComponent<EventProbeInstaller>();
        AddSystem<Lifecycle<1>>("g", Declare(GameStateID::Game, "Game"));
    });
    world.LoadScene(0);
    Frames(1);
    TakeTrace();
    // The key must be missing beforehand, so that finding it later can only come from the restart.
    ASSERT_FALSE(StoredSettings::HasKey("saveKey"));
    bootstrap->GameRestart(0);  // outside a frame: the scene is replaced at once
    // The end comes first, so the save holds whatever the systems did in OnGameEnd.
    EXPECT_EQ(TakeTrace(), (Strings{"g.OnGameEnd", "GameEndEvent", "SaveEvent"}));
    EXPECT_TRUE(StoredSettings::HasKey("saveKey"));
    // The reloaded scene goes through a complete start-up. "g" gets OnInit again because it is a
    // new object in a new state.
    Frames(1);
    EXPECT_EQ(Bootstrap::Instance(), bootstrap);
    EXPECT_EQ(TakeTrace(), (Strings{"GamePreStartEvent", "g.OnGameStart", "GameStartEvent", "g.OnInit", "g.OnStateEnter",
                                    "StateEnterEvent Game"}));
}

namespace {
/// Restarts the game from inside its update, as a UI control would during a frame.
class Restarter : public Probe {
    TOLVAR_GAME_SYSTEM(Restarter)
public:
    void OnUpdate() override {
        Note("OnUpdate");
        Bootstrap::Instance()->GameRestart(0);
    }
    void OnGameEnd() override { Note("OnGameEnd"); }
};
}  // namespace

TEST_F(FrameworkTest, GameRestartDuringAFrameReplacesTheSceneAtItsEnd) {
    world.RegisterScene(0, [&](World&) {
        AddFramework();
        AddSystem<Restarter>("r", Declare(GameStateID::Game, "Game"));
    });
    world.LoadScene(0);
    // The first frame is start-up and the second brings the first update, which asks for the
    // restart. Restarter overrides just two callbacks, so start-up leaves nothing in the trace.
    Frames(2);
    EXPECT_EQ(TakeTrace(), (Strings{"r.OnUpdate", "r.OnGameEnd"}));
    EXPECT_TRUE(StoredSettings::HasKey("saveKey"));
    Frames(1);  // the new scene starts; its lists are not complete yet
    EXPECT_TRUE(TakeTrace().empty());
    // The same pair again shows that the replaced scene runs normally and can restart in turn,
    // once every two frames.
    Frames(1);
    EXPECT_EQ(TakeTrace(), (Strings{"r.OnUpdate", "r.OnGameEnd"}));
}
