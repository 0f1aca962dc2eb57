// The buttons on the screen, pressed as a player does: a press and a release at a point, through
// the world's input and the UI's hit-testing, which the mouse and touch share.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/session/game_plan.h"
#include "app/session/game_session.h"
#include "economy/items/items_demo.h"
#include "feedback/settings_data.h"
#include "framework/bootstrap.h"
#include "framework/camera_installer.h"
#include "framework/save/player_data.h"
#include "framework/save/player_data_installer.h"
#include "level/level_scene.h"
#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/web_browser.h"
#include "platform/storage/memory_stored_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using Snippets::Settings::SettingsData;

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct HudButtonsTest : ::testing::Test {
    void SetUp() override {
        Log::SetStderrLevel(LogLevel::Warning);
        plan.level = LoadGameLevel(DefaultLevelPath());
    }
    void Start(int width = 540, int height = 960) {
        ShellBackends backends{&store};
        backends.browser = &browser;
        session = std::make_unique<GameSession>(plan, backends);
        session->SetScreenSize(width, height);
        Run(0.1f);
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) session->RunFrame(kDt);
    }
    World& world() { return session->world(); }

    /// The object at `path` ("Settings/Panel/Sound"), from a root object of that name.
    SceneObject& Object(const std::string& path) {
        std::stringstream parts(path);
        std::string name;
        std::getline(parts, name, '/');
        SceneObject* o = world().FindObject(name);
        while (o && std::getline(parts, name, '/')) {
            Transform* child = o->transform().Find(name.c_str());
            o = child ? &child->gameObject() : nullptr;
        }
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    /// Presses and lets go in the middle of the element, a frame apart.
    void Click(const std::string& path) {
        const Input& in = world().input();
        const Rect r = Object(path).GetComponent<RectTransform>()->GetScreenRect(
            {static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())});
        const Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        world().input().QueueMouse(at, 0, true);
        session->RunFrame(kDt);
        world().input().QueueMouse(at, 0, false);
        session->RunFrame(kDt);
    }
    ReportJson Report() const { return session->Report(kDt, 1, "none"); }
    Tolvar::PlayerData& Player() { return *Tolvar::Bootstrap::Instance()->PlayerData(); }

    MemoryStoredSettings store;
    MemoryWebBrowser browser;
    GamePlan plan;
    std::unique_ptr<GameSession> session;
};
}  // namespace

TEST_F(HudButtonsTest, TheGearOpensTheSettingsAndEachSwitchDoesWhatItsIconSays) {
    Start();
    SceneObject& panel = Object("Settings/Panel");
    EXPECT_FALSE(panel.activeSelf());
    Click("Settings/SettingsButton");
    Run(0.5f);  // the fold-out fades in
    ASSERT_TRUE(panel.activeInHierarchy());
    EXPECT_EQ(Report()["sounds"]["click"], 1);

    Click("Settings/Panel/Sound");
    EXPECT_EQ(Report()["settings"]["sound"], false);
    EXPECT_EQ(store.GetInt(SettingsData::_soundKey, -1), 0);
    EXPECT_EQ(Object("Settings/Panel/Sound").GetComponent<Image>()->sprite, "sound_off");
    Click("Settings/Panel/Haptics");
    EXPECT_EQ(Report()["settings"]["haptics"], false);
    EXPECT_EQ(store.GetInt(SettingsData::_hapticKey, -1), 0);
    // Each switch's icon shows its state, and the round vibration button's is the same switch's.
    EXPECT_EQ(Object("Settings/Panel/Haptics").GetComponent<Image>()->sprite, "haptic_off");
    EXPECT_EQ(Object("VibrationHUD/VibrationButton/Icon").GetComponent<Image>()->sprite, "vibration_off");
    Click("VibrationHUD/VibrationButton");  // with the panel open
    EXPECT_EQ(Object("Settings/Panel/Haptics").GetComponent<Image>()->sprite, "haptic_on");
    EXPECT_EQ(Object("VibrationHUD/VibrationButton/Icon").GetComponent<Image>()->sprite, "vibration_on");
    Click("VibrationHUD/VibrationButton");
    EXPECT_EQ(Object("Settings/Panel/Haptics").GetComponent<Image>()->sprite, "haptic_off");
    Click("Settings/Panel/Sound");
    EXPECT_EQ(Report()["settings"]["sound"], true);
    EXPECT_EQ(store.GetInt(SettingsData::_soundKey, -1), 1);
    // Clicks made while muted are not heard: the gear's and the one that unmuted.
    EXPECT_EQ(Report()["sounds"]["click"], 2);
    Click("Settings/Panel/Link");
    EXPECT_EQ(browser.opened, std::vector<std::string>{plan.level.data.settings.link._url});

    Click("Settings/Panel/Close");
    Run(0.5f);
    EXPECT_FALSE(panel.activeInHierarchy());
    Click("Settings/SettingsButton");  // and it opens again
    Run(0.5f);
    EXPECT_TRUE(panel.activeInHierarchy());
}

// A phone 390 x 844 CSS pixels at twice the pixels, its notch above and its home indicator below
// (47 and 34 CSS pixels): everything the HUD shows keeps inside what they leave. A desktop tells
// no insets, and its HUD keeps its margins from the window's very edges.
TEST_F(HudButtonsTest, TheHudKeepsInsideAPhonesSafeArea) {
    Start(780, 1688);
    const Vector2 screen{780, 1688};
    const std::vector<std::string> parts = {"Settings/SettingsButton", "VibrationHUD/VibrationButton", "HUD/Money",
                                            "Settings/Panel/Sound",    "Settings/Panel/Close",         "DebugActions/AddMoney"};
    auto rect = [&](const std::string& path) { return Object(path).GetComponent<RectTransform>()->GetScreenRect(screen); };
    const Rect gear = rect("Settings/SettingsButton");
    EXPECT_GT(gear.x, 20.0f);
    EXPECT_LT(gear.yMax(), 1688.0f - 20.0f);

    world().input().SetSafeAreaInsets({.left = 0, .bottom = 68, .right = 0, .top = 94});
    const Rect safe = world().input().safeArea();
    for (const std::string& path : parts) {
        const Rect r = rect(path);
        SCOPED_TRACE(path);
        EXPECT_GE(r.x, safe.x);
        EXPECT_GE(r.y, safe.y);
        EXPECT_LE(r.xMax(), safe.xMax());
        EXPECT_LE(r.yMax(), safe.yMax());
    }
    EXPECT_FLOAT_EQ(rect("Settings/SettingsButton").yMax(), gear.yMax() - 94);  // the same margin, below the notch
    // And the buttons take the taps where they are drawn.
    Click("Settings/SettingsButton");
    Run(0.5f);
    EXPECT_TRUE(Object("Settings/Panel").activeInHierarchy());
}

TEST_F(HudButtonsTest, TheDebugButtonsAddMoneyAndAFishLevelOnlyWhileShownAndSaveNothing) {
    Start();
    const int money = Player().Money, level = Player().CurrentFishLevel;
    const bool saved = store.HasKey(Tolvar::PlayerDataInstaller::saveKey);
    Click("DebugActions/AddMoney");  // hidden: the press lands on the game
    EXPECT_EQ(Player().Money, money);

    session->ShowDebugActions(true);
    Click("DebugActions/AddMoney");
    Click("DebugActions/AddFishLevel");
    Click("DebugActions/AddFishLevel");
    EXPECT_EQ(Player().Money, money + 100);
    EXPECT_EQ(Player().CurrentFishLevel, level + 2);
    Run(2.0f);
    EXPECT_EQ(LevelScene::Find(world())->handles.moneyText->text, std::to_string(money + 100));
    EXPECT_EQ(store.HasKey(Tolvar::PlayerDataInstaller::saveKey), saved);

    session->ShowDebugActions(false);
    Click("DebugActions/AddMoney");
    EXPECT_EQ(Player().Money, money + 100);

    session->ShowDebugActions(true);  // and they stay shown in a game the scene starts anew
    Tolvar::Bootstrap::Instance()->GameRestart(0);
    Run(0.1f);
    EXPECT_TRUE(Object("DebugActions").activeSelf());
}

TEST_F(HudButtonsTest, AResizedWindowHasItsViewsFittedAgain) {
    Start(1080, 1920);  // the shape the harbour's views were authored for
    const LevelHandles& h = LevelScene::Find(world())->handles;
    const float authored = h.walkCamera->fieldOfView;
    EXPECT_FLOAT_EQ(h.camera->fieldOfView(), authored);

    session->SetScreenSize(1080, 2340);  // a taller phone sees more above and below
    const float taller = Tolvar::CameraInstaller::FitFieldOfView(authored, 1080.0f / 1920.0f, 1080.0f / 2340.0f);
    EXPECT_FLOAT_EQ(h.walkCamera->fieldOfView, taller);
    EXPECT_GT(taller, authored + 5);
    session->RunFrame(kDt);
    EXPECT_FLOAT_EQ(h.camera->fieldOfView(), taller);

    // On its side the harbour keeps the share of the authored height its level gives, no less.
    session->SetScreenSize(1920, 1080);
    session->RunFrame(kDt);
    const float kept = LevelScene::Find(world())->data->cameraFitting->wideScreenHeight;
    EXPECT_LT(kept, 1.0f);
    EXPECT_FLOAT_EQ(h.camera->fieldOfView(), Tolvar::CameraInstaller::WideScreenFloor(authored, kept));
    EXPECT_GT(h.camera->fieldOfView(), Tolvar::CameraInstaller::FitFieldOfView(authored, 1080.0f / 1920.0f, 1920.0f / 1080.0f));
    session->SetScreenSize(540, 960);
    EXPECT_FLOAT_EQ(h.walkCamera->fieldOfView, authored);
}

TEST_F(HudButtonsTest, TheItemsDemoCountsItsClicksAndKeepsThemForTheNextRun) {
    plan.scene = GameScene::ItemsDemo;
    Start();
    ASSERT_NE(world().FindFirst<Snippets::Items::Demo::ItemsDemo>(), nullptr);
    EXPECT_EQ(world().FindFirst<LevelScene>(), nullptr);  // the harbour is not built
    for (int i = 0; i < 3; ++i) Click("Canvas/StoneButton");
    for (int i = 0; i < 3; ++i) Click("Canvas/WoodButton");
    Click("Canvas/PickaxeButton");
    Run(0.1f);
    EXPECT_EQ(Object("Canvas/StoneCount/Amount").GetComponent<Text>()->text, "1");
    EXPECT_EQ(Object("Canvas/WoodCount/Amount").GetComponent<Text>()->text, "0");
    EXPECT_EQ(Object("Canvas/PickaxeCount/Amount").GetComponent<Text>()->text, "1");
    EXPECT_EQ(Report()["sounds"]["click"], 7);

    session.reset();  // closing the demo saves it
    ASSERT_TRUE(store.HasKey(Snippets::Items::Demo::ItemsDemo::saveKey));
    Start();
    EXPECT_EQ(Object("Canvas/StoneCount/Amount").GetComponent<Text>()->text, "1");
    EXPECT_EQ(Object("Canvas/PickaxeCount/Amount").GetComponent<Text>()->text, "1");
}
