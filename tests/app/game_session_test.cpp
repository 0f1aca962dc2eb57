// One game as every shell runs it: what steers it, what it reports, on the shipped harbour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/session/game_plan.h"
#include "app/session/game_probe.h"
#include "app/session/game_session.h"
#include "economy/fish_shop_component.h"
#include "fishing/boat_stack.h"
#include "fishing/fish_component.h"
#include "fishing/i_stackable_item.h"
#include "fishing/stack_component.h"
#include "fishing/stackable_item.h"
#include "framework/bootstrap.h"
#include "level/level_scene.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/storage/memory_stored_settings.h"
#include "zoo/animal_state_machine_component.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct SessionTest : ::testing::Test {
    MemoryStoredSettings store;
    GamePlan plan;

    void SetUp() override {
        Log::SetStderrLevel(LogLevel::Warning);
        plan.level = LoadGameLevel(DefaultLevelPath());
    }
    std::unique_ptr<GameSession> Start() { return std::make_unique<GameSession>(plan, ShellBackends{&store, nullptr, nullptr}); }
};
}  // namespace

TEST_F(SessionTest, AScriptSteersThroughTheWorldsInputAndWithoutOneTheShellsInputSteers) {
    plan.script = InputScript::Parse(R"([{"t": 0.5, "x": 0, "y": 2}])", "s.json");
    auto session = Start();
    World& world = session->world();
    const Joystick* stick = world.FindFirst<Joystick>();
    ASSERT_NE(stick, nullptr);
    for (int i = 0; i < 30; ++i) session->RunFrame(kDt);  // up to 0.5 s: released
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    session->RunFrame(kDt);
    EXPECT_TRUE(world.input().stickInUse());
    EXPECT_EQ(world.input().stickDirection(), Vector2(0, 2));  // as the script says, fed to the input
    EXPECT_EQ(stick->Direction(), Vector2(0, 1));              // and clamped by the joystick, as a finger is
    EXPECT_FALSE(stick->isScripted());

    plan.script.reset();
    auto window = Start();
    window->world().input().QueueKey(KeyCode::D, true);  // what a window feeds before the frame
    window->RunFrame(kDt);
    EXPECT_FALSE(window->world().input().stickInUse());
    EXPECT_EQ(window->world().FindFirst<Joystick>()->Direction(), Vector2(1, 0));
}

TEST_F(SessionTest, AboardMeansParentedToTheBoatFromTheJumpOnUntilTheWalkAshoreEnds) {
    plan.autopilot = true;
    auto session = Start();
    bool sailed = false;
    double landed = -1;
    for (int i = 0; i < 40 * 60; ++i) {
        session->RunFrame(kDt);
        const double t = session->world().time();
        const GameSnapshot game = ReadGame(session->world());
        ASSERT_TRUE(game.player.has_value());
        const std::string state = game.player->state ? game.player->state : "";
        if (state == "ShipWalkState") {
            sailed = true;
            EXPECT_TRUE(game.player->aboard) << t;
        } else if (state == "PlayerToWalkState") {
            if (landed < 0) landed = t;
            // The jump ashore and the walk off take 2.8 s; the character is on the seat till then.
            if (t < landed + 2.5) {
                EXPECT_TRUE(game.player->aboard) << t;
            }
        } else if (landed >= 0) {
            EXPECT_FALSE(game.player->aboard) << state << " at " << t;
            break;
        }
    }
    EXPECT_TRUE(sailed);
    EXPECT_GE(landed, 0) << "the autopilot did not land within 40 s";
}

TEST_F(SessionTest, SalesAreHeardFromTheShopsOfEveryGameTheSceneLoads) {
    auto session = Start();
    session->RunFrame(kDt);
    FishShopComponent* shop = session->world().FindFirst<FishShopComponent>();
    ASSERT_NE(shop, nullptr);
    shop->Sold.Invoke(0, 50);  // a payout without fish is a sale too

    Tolvar::Bootstrap::Instance()->GameRestart(0);
    session->RunFrame(kDt);
    FishShopComponent* next = session->world().FindFirst<FishShopComponent>();
    ASSERT_NE(next, nullptr);
    next->Sold.Invoke(3, 18);

    const ReportJson sales = session->Report(kDt, 1, "none")["sales"];
    ASSERT_EQ(sales.size(), 2u) << sales.dump();
    EXPECT_EQ(sales[0], (ReportJson{{"time", ReportTime(kDt)}, {"shop", "FishShop"}, {"fish", 0}, {"money", 50}}));
    EXPECT_EQ(sales[1]["fish"], 3);
    EXPECT_EQ(sales[1]["money"], 18);
    EXPECT_GT(sales[1]["time"].get<double>(), sales[0]["time"].get<double>());
}

// The fish handed to the shop leave play with the sale: one frame after the money is credited none
// of them is visible, and no loose fish is anywhere on land (free fish swim only at sea, z > 0;
// fish in an animal's mouth go where it goes).
TEST_F(SessionTest, SoldFishAreGoneOneFrameAfterTheSale) {
    plan.autopilot = true;
    auto session = Start();
    session->RunFrame(kDt);
    World& world = session->world();
    FishShopComponent* shop = world.FindFirst<FishShopComponent>();
    ASSERT_NE(shop, nullptr);
    std::vector<const FishComponent*> inShop, sold;
    int sales = 0;
    shop->Sold.Add([&](int, std::int32_t) {
        ++sales;
        sold = inShop;
    });
    // A fish an animal caught at sea may still be in its mouth when it comes ashore: that one is held.
    auto heldByAnimal = [](const Transform& t) {
        for (const Transform* p = t.parent(); p; p = p->parent())
            if (p->gameObject().GetComponent<AnimalStateMachineComponent>()) return true;
        return false;
    };
    auto looseOnLand = [&] {
        int n = 0;
        for (const FishComponent* f : world.FindAll<FishComponent>())
            if (!f->StackableItem()->IsItemSelected() && !heldByAnimal(f->transform()) && f->transform().position().z < 0.0f) ++n;
        return n;
    };

    int checked = 0;
    for (int i = 0; i < 120 * 60 && checked < 2; ++i) {
        inShop.clear();
        for (const IStackableItem* item : shop->stackComponent->attachedObject)
            inShop.push_back(item->Transform().gameObject().GetComponent<FishComponent>());
        const int before = sales;
        session->RunFrame(kDt);
        if (sales == before) continue;
        ASSERT_FALSE(sold.empty()) << "the sale at " << world.time() << " sold no fish";
        session->RunFrame(kDt);
        for (const FishComponent* f : sold) EXPECT_FALSE(f->gameObject().activeInHierarchy()) << "sold at " << world.time();
        EXPECT_EQ(looseOnLand(), 0) << world.time();
        ++checked;
    }
    EXPECT_EQ(checked, 2) << "the autopilot made fewer than two sales in two minutes";
}

// A full shop hands back aboard the fish it has no room for: they were caught once, and count
// once. The shop here holds one fish, and the load is so big that its first fish lands while the
// rest are still being handed over.
TEST_F(SessionTest, FishAFullShopHandsBackAboardAreNotCaughtTwice) {
    auto session = Start();
    session->RunFrame(kDt);
    World& world = session->world();
    const LevelScene& scene = *LevelScene::Find(world);
    const LevelHandles& h = scene.handles;
    BoatStack& boat = *h.boatStack;
    boat.maxElement = static_cast<int>(boat.CellCount()) - 1;
    ASSERT_GE(boat.Capacity(), 12) << "room for a load that outlasts the first fish's flight";
    h.shopStack->maxElement = 0;

    int loaded = 0;
    for (FishComponent* fish : world.FindAll<FishComponent>()) {
        if (loaded == boat.Capacity()) break;
        if (fish->IsEating() || fish->StackableItem()->IsItemSelected()) continue;
        boat.TryToAttackStackableObject(*fish->StackableItem());
        ++loaded;
    }
    ASSERT_EQ(loaded, boat.Capacity());
    for (int i = 0; i < 90; ++i) session->RunFrame(kDt);  // every fish has landed aboard
    auto caught = [&] { return session->Report(kDt, 1, "none")["fishCaught"]["boat"].get<int>(); };
    ASSERT_EQ(caught(), loaded);

    const Vector3 door = h.shop->TransformPoint(scene.data->fishShop.trigger.center);
    h.player->SetPosition({door.x, h.player->position().y, door.z});  // in the shop's trigger
    for (int i = 0; i < 5 * 60; ++i) session->RunFrame(kDt);
    const int handedBack = static_cast<int>(boat.attachedObject.size());
    ASSERT_GT(handedBack, 0) << "the shop took every fish: nothing was handed back";
    EXPECT_EQ(caught(), loaded);
    EXPECT_EQ(session->Report(kDt, 1, "none")["fishCarried"]["boat"], handedBack);
}

// With vibration switched off (the settings' stored switch), the purchase's pulse is asked for but
// not played.
TEST_F(SessionTest, WithVibrationOffPulsesAreRequestedButNotPlayed) {
    store.SetInt("game.haptic.state", 0);
    plan.script = InputScript::Parse(R"([{"t": 0, "x": 1, "y": 0}, {"t": 3.14, "x": 0, "y": 0}])", "to-the-cat.json");
    auto session = Start();
    for (int i = 0; i < 6 * 60; ++i) session->RunFrame(kDt);
    const ReportJson r = session->Report(kDt, 6, "none");
    EXPECT_EQ(r["zoo"][0]["level"], 1) << r.dump(2);
    EXPECT_EQ(r["haptics"]["requested"], 1) << r["haptics"].dump();
    EXPECT_EQ(r["haptics"]["played"], 0) << r["haptics"].dump();
}
