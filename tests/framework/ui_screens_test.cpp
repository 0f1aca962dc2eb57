/*
 * Builds a small world with the framework, two declared game states and a UIManager, then checks
 * which screens are showing after state changes, direct Open and Close calls, and calls that name
 * a screen by its class. Screens are added in a lambda handed to BuildWithScreens, which runs it
 * while the world is being built. The expectations come after the build, when the Game state has
 * already been entered. Pointers filled inside the lambda are borrowed from the world and are not
 * freed by the tests.
 */
#include "framework/framework_fixture.h"
#include "framework/ui_screens/game_system_with_screen.h"
#include "framework/ui_screens/ui_manager.h"
#include "framework/ui_screens/ui_screen.h"

using namespace fwtest;

namespace {

class ShopScreen final : public UIScreen {
public:
    int subscribed = 0;
    void Subscribe() override { ++subscribed; }
};
class BonusScreen final : public UIScreen {};

// Nothing here sets the inherited screen member, so a non-null Screen() means the framework filled
// it in.
class ShopSystem final : public GameSystemWithScreen<ShopScreen> {
    TOLVAR_GAME_SYSTEM(ShopSystem)
public:
    ShopScreen* Screen() const { return screen; }
};

struct UIScreensTest : FrameworkTest {
    UIManager* manager = nullptr;

    template <class S = UIScreen>
    S& AddScreen(const char* name, bool withState, std::vector<GameStateID> states) {
        // The screen takes its object's first child as root, so the child is made before the
        // component is added.
        SceneObject& o = world.CreateObject(name);
        world.CreateObject(std::string(name) + " Root", &o.transform());
        return o.AddComponentWith<S>([&](S& s) {
            s.shouldOpenWithState = withState;
            s.statesToOpenWith = std::move(states);
        });
    }
    // A screen whose root pointer is null counts as not shown.
    static bool Shown(const UIScreen& s) { return s.screen && s.screen->activeSelf(); }

    /// Bootstrap, Game and Pause, the manager, and whatever `more` adds.
    void BuildWithScreens(const std::function<void()>& more) {
        Build([&] {
            AddFramework();
            Declare(GameStateID::Game, "Game");
            Declare(GameStateID::Pause, "Pause");
            manager = &world.CreateObject("UI").AddComponent<UIManager>();
            more();
        });
    }
};

}  // namespace

TEST_F(UIScreensTest, EachStateShowsExactlyItsOwnScreens) {
    UIScreen *game = nullptr, *pause = nullptr, *manual = nullptr;
    BuildWithScreens([&] {
        game = &AddScreen("Game Screen", true, {GameStateID::Game});
        pause = &AddScreen("Pause Screen", true, {GameStateID::Pause, GameStateID::Menu});
        manual = &AddScreen("Manual Screen", false, {GameStateID::Game});
    });
    EXPECT_TRUE(Shown(*game)) << "closed when the manager started, opened when Game was entered";
    EXPECT_FALSE(Shown(*pause));
    EXPECT_FALSE(Shown(*manual)) << "not opening with states, it was closed at start";

    manual->Open();
    bootstrap->ChangeGameState(GameStateID::Pause);
    EXPECT_FALSE(Shown(*game));
    EXPECT_TRUE(Shown(*pause));
    EXPECT_FALSE(Shown(*manual)) << "opened by hand, closed at the next change";

    // Game is in the manual screen's list, yet entering it leaves that screen closed: with
    // shouldOpenWithState false the list opens nothing.
    bootstrap->ChangeGameState(GameStateID::Game);
    EXPECT_TRUE(Shown(*game));
    EXPECT_FALSE(Shown(*pause));
    EXPECT_FALSE(Shown(*manual));
}

TEST_F(UIScreensTest, TheRootIsTheFirstChildAndElementListsAreAppliedOnEveryOpenAndClose) {
    UIScreen* screen = nullptr;
    SceneObject *hide = nullptr, *show = nullptr, *editorRoot = nullptr;
    BuildWithScreens([&] {
        editorRoot = &world.CreateObject("Elsewhere");
        hide = &world.CreateObject("Joystick Hint");
        show = &world.CreateObject("Banner");
        SceneObject& o = world.CreateObject("Screen");
        world.CreateObject("First", &o.transform());
        world.CreateObject("Second", &o.transform());
        screen = &o.AddComponentWith<UIScreen>([&](UIScreen& s) {
            s.screen = editorRoot;
            s.elementsToHideOnOpen = {hide};
            s.elementsToShowOnHide = {show};
        });
    });
    EXPECT_EQ(screen->screen, world.FindObject("First")) << "getScreenFromChild wins over the editor value";
    // Hidden first, so that the check after Close can pass only if Close itself showed the banner.
    show->SetActive(false);
    screen->Open();
    EXPECT_FALSE(hide->activeSelf());
    EXPECT_TRUE(Shown(*screen));
    screen->Close();
    EXPECT_TRUE(show->activeSelf());
    EXPECT_FALSE(Shown(*screen));
    // Close acts on the child root that replaced this value, so the object set by hand stays
    // active.
    EXPECT_TRUE(editorRoot->activeSelf());
}

TEST_F(UIScreensTest, SubclassScreensAreInjectedAndReachableByClass) {
    ShopScreen* shop = nullptr;
    ShopSystem* system = nullptr;
    BuildWithScreens([&] {
        shop = &AddScreen<ShopScreen>("Shop Screen", false, {});
        // The "Game" object already exists here because BuildWithScreens declares the states
        // before it runs the lambda.
        system = &AddSystem<ShopSystem>("Shop", *world.FindObject("Game"));
    });
    EXPECT_EQ(system->Screen(), shop);
    EXPECT_EQ(shop->subscribed, 1);
    EXPECT_EQ(&UIManager::GetUIScreen<ShopScreen>(), shop);

    UIManager::OpenScreen<ShopScreen>();
    EXPECT_TRUE(Shown(*shop));
    UIManager::CloseScreen<ShopScreen>();
    EXPECT_FALSE(Shown(*shop));
    UIManager::OpenScreen<BonusScreen>();  // no such screen: nothing happens
    // A lookup returns a reference and cannot answer with null, so a missing class throws, while
    // OpenScreen ignores it.
    EXPECT_THROW(UIManager::GetUIScreen<BonusScreen>(), std::out_of_range);
}

// The limit of one concerns subclasses: the first test runs three plain UIScreen objects side by
// side without trouble.
TEST_F(UIScreensTest, TwoActiveScreensOfOneSubclassFailTheManagersStart) {
    BuildWithScreens([&] {
        AddScreen<ShopScreen>("Shop A", true, {GameStateID::Game});
        AddScreen<ShopScreen>("Shop B", true, {GameStateID::Game});
    });
    EXPECT_TRUE(log.sink.Contains("Two active screens of class ShopScreen: on 'Shop A' and 'Shop B'", LogLevel::Error));
    // Not even the first of the two stays registered once the start has failed.
    EXPECT_TRUE(manager->Screens().empty());
}
