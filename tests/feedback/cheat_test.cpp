/*
 * Runs a Cheat component in a built progress scene and checks how its two actions change the
 * player's record. The fixture hangs the Cheat under the game object and counts each SaveEvent,
 * while a bus listener writes down announcements in the order they arrive. Together these let a
 * test compare values, message order and the absence of any save or stored setting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "feedback/cheat.h"
#include "fishing/progress_scene.h"
#include "framework/bootstrap.h"
#include "framework/save/saved_bounds.h"
#include "platform/services/services.h"

using namespace progresstest;

namespace {

// Subscribed from construction to destruction, so a listener local to a test hears just what is
// raised after its declaration.
class EconomyListener final : public EventBusSystem::Subscribes<IUpdateMoney, IUpdateFishLevel> {
public:
    EconomyListener() { EventBusSystem::EventBus::Subscribe(this); }
    ~EconomyListener() override { EventBusSystem::EventBus::Unsubscribe(this); }
    void MoneyUpdated() override { heard.push_back("money"); }
    void UpdateLevel() override { heard.push_back("fish level"); }
    std::vector<std::string> heard;
};

struct CheatTest : ProgressScene {
    void SetUp() override {
        Build([&](SceneObject& game) { cheat = &world.CreateObject("Cheat", &game.transform()).AddComponent<Cheat>(); });
        Tolvar::Bootstrap::Instance()->SaveEvent.Add([this] { ++saves; });
    }
    Cheat* cheat = nullptr;
    int saves = 0;
};

}  // namespace

TEST_F(CheatTest, EachActionChangesTheRecordAndTellsItsListenersWithoutSaving) {
    EconomyListener listener;
    cheat->AddMoney();
    cheat->AddFishLevel();
    cheat->AddMoney();
    EXPECT_EQ(player->Money, 25 + 200);
    EXPECT_EQ(player->CurrentFishLevel, 1);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"money", "fish level", "money"}));
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(world.services().defaults.storedSettings.size(), 0u);
}

TEST_F(CheatTest, MoneyAndTheFishLevelStopWhereASaveMayHoldThem) {
    // Starting 50 below the cap makes a full addition overshoot, so landing exactly on kMaxMoney
    // shows that the sum is clamped and not refused.
    player->Money = Tolvar::SavedBounds::kMaxMoney - 50;
    player->CurrentFishLevel = Tolvar::SavedBounds::kMaxLevel;
    cheat->AddMoney();
    cheat->AddFishLevel();
    EXPECT_EQ(player->Money, Tolvar::SavedBounds::kMaxMoney);
    EXPECT_EQ(player->CurrentFishLevel, Tolvar::SavedBounds::kMaxLevel);
}
