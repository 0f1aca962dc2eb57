/*
 * Checks what happens once a zone is bought: the game pauses, a zone camera takes over, the zone
 * opens after two seconds and play resumes after four. The first test times this from a purchase
 * on the pad, and the second checks only which entry is chosen. The third starts the intro
 * directly, with a real player pushing against a barrier. The last covers the title on the pause
 * screen.
 */
#include "player/player_scene.h"
#include "zones/zone_scene.h"

using namespace zonetest;
using Tolvar::GameStateID;

namespace {
struct ZoneIntroTest : ZoneScene {};
}  // namespace

TEST_F(ZoneIntroTest, PausesShowsTheZoneOpensItHalfWayAndGivesControlBackAfterFourSeconds) {
    BuildZoo(0, kPrice);
    MakeZooRecords();
    Frames(1);
    player->SetPosition(kOnPad);
    const double start = world.time();
    // Stops on the first frame that leaves the Game state, so the time read below is the moment of
    // purchase from which the later times are counted. The limit of 40 frames keeps a missing
    // purchase from hanging the test.
    for (int i = 0; i < 40 && State() == GameStateID::Game; ++i) Frames(1);
    ASSERT_EQ(State(), GameStateID::Pause);
    const double bought = world.time();
    ASSERT_GT(bought, start);
    EXPECT_EQ(zoneCameras[0]->Priority, ZoneUpdateIntro::kShowPriority);
    EXPECT_EQ(zoneCameras[1]->Priority, 0);
    EXPECT_EQ(brain->ActiveVirtualCamera(), zoneCameras[0]);
    EXPECT_TRUE(brain->IsBlending()) << "the brain blends to the zone camera";

    // Ends one frame before the two-second mark, to show that the zone's opening has not been
    // announced yet; the next frame must announce it.
    Seconds(2.0f - kDt);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"IUpdateMoney", "IUpdateFishLevel"}));
    Frames(1);
    EXPECT_EQ(probe->heard.back(), "IBuyZone at " + std::to_string(bought + 2.0));
    Seconds(0.5f);
    EXPECT_NE(barriers[1]->transform().localScale(), Vector3::one()) << "zone 1 opens during the intro";

    // The waits so far add up to 2.5 s, so this one ends one frame short of 4 s, while the game
    // must still be paused.
    Seconds(1.5f - kDt);
    EXPECT_EQ(State(), GameStateID::Pause);
    Frames(1);
    EXPECT_EQ(world.time(), bought + 4.0);
    EXPECT_EQ(State(), GameStateID::Game);
    EXPECT_EQ(zoneCameras[0]->Priority, 0);
    // The priority has dropped already, but the brain is checked only after a further frame, in
    // which it can pick the walking camera again.
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), walkCamera);
}

TEST_F(ZoneIntroTest, ShowsTheLastEntryWithTheBoughtLevelElseTheFirst) {
    BuildZoo();
    VirtualCamera* a = zoneCameras[0];
    VirtualCamera* b = zoneCameras[1];
    VirtualCamera* c = walkCamera;
    // Level 2 is listed twice, and the later entry, c, must win. Levels 5 and 0 are not listed and
    // fall back to the first entry, a.
    intro->zoneConfigurations = {{1, a}, {2, b}, {2, c}};
    struct Case {
        int level;
        VirtualCamera* shown;
    };
    for (const Case& k : {Case{1, a}, Case{2, c}, Case{5, a}, Case{0, a}}) {
        SCOPED_TRACE(k.level);
        Player().CurrentZoneLevel = k.level;
        EXPECT_EQ(intro->ChooseEntry().VirtualCamera(), k.shown);
    }
}

namespace {

// The real character in the Game state, a barrier across his way, and the zone intro beside him.
struct IntroWithPlayer : player_test::PlayerScene {
    ZoneUpdateIntro* intro = nullptr;
    ZoneUnlockInitializator* zones = nullptr;
    SceneObject* barrier = nullptr;

    void SetUp() override {
        // Made before the player's scene, so that its start-up finds them too.
        world.Batch([&] {
            Declare(GameStateID::Pause, "Pause");
            SceneObject& holder = world.CreateObject("Zone Systems");
            intro = &holder.AddComponent<ZoneUpdateIntro>();
            zones = &holder.AddComponent<ZoneUnlockInitializator>();
            barrier = &world.CreateObject("Barrier");
            // One unit thick and centred on x = 3, so its near face is at 2.5 and its far face at
            // 3.5.
            barrier->transform().SetPosition({3, 0, 0});
            barrier->AddComponent<BoxCollider>().size = {1, 4, 4};
            VirtualCamera& cam = world.CreateObject("Zone Camera").AddComponent<VirtualCamera>();
            cam.Priority = 0;
            intro->zoneConfigurations.push_back({1, &cam});
            ZoneConfiguration zone;
            zone.level = 1;
            zone.disableObject = {barrier};
            zones->zoneConfigurations.push_back(zone);
        });
        PlayerScene::SetUp();
    }
    GameStateID State() { return bootstrap->GetCurrentGamestateID(); }
};

}  // namespace

TEST_F(IntroWithPlayer, ThePlayerStandsStillThroughTheIntroAndThenWalksThroughTheOpenedBarrier) {
    Stick({1, 0});
    Frames(50);
    const Vector3 held = player->position();
    // His centre stops 0.4 short of the near face, at x = 2.1.
    EXPECT_NEAR(held.x, 2.5f - 0.4f, 0.01f) << "the closed zone's barrier stops him";

    bootstrap->PlayerData()->CurrentZoneLevel = 1;  // what the purchase does before the intro
    intro->ShowCurrentZone();
    ASSERT_EQ(State(), GameStateID::Pause);
    // With the single frame further down this makes 200 frames, the whole length of the intro, so
    // the state must not change before the last of them.
    Frames(199);  // the stick stays held throughout
    EXPECT_EQ(State(), GameStateID::Pause);
    EXPECT_TRUE(Near(player->position(), held)) << "the Game state's systems, the player's among them, stand still";
    EXPECT_EQ(barrier->transform().localScale(), Vector3::zero());

    Frames(1);
    EXPECT_EQ(State(), GameStateID::Game);
    // The stick has not been released, so he walks on without new input. Passing x = 5 puts him
    // beyond the barrier's far face, and z near 0 shows that he went through it and not around.
    Frames(50);
    EXPECT_GT(player->position().x, 5.0f) << "the barrier scaled to nothing no longer blocks";
    EXPECT_NEAR(player->position().z, 0.0f, 1e-4f);
}

// The Pause screen names the zone at the level the intro shows: the last title listed with it;
// with none it keeps what it said.
TEST(ZoneIntroScreenTest, NamesTheLastZoneWithTheLevelElseKeepsItsText) {
    World world;
    SceneObject& o = world.CreateObject("Pause Screen");
    ZoneIntroScreen& screen = o.AddComponent<ZoneIntroScreen>();
    Text& title = world.CreateObject("Title", &o.transform()).AddComponent<Text>();
    screen.title = &title;
    screen.titles = {{1, "Dog yard"}, {2, "Beaver yard"}, {2, "Beaver pond"}};
    screen.ShowZone(1);
    EXPECT_EQ(title.text, "Dog yard");
    screen.ShowZone(2);
    EXPECT_EQ(title.text, "Beaver pond");
    // Asked last, when the text is no longer the first title, so falling back to the first entry,
    // as the camera choice does, would be noticed.
    screen.ShowZone(7);
    EXPECT_EQ(title.text, "Beaver pond");
}
