/*
 * Checks buying zones on a pad: standing there until it is full takes the price, raises the zone
 * level, reports the purchase and writes the save. The purchase tests set the level and money
 * through BuildZoo, then call MakeZooRecords and step one frame before StandOnPad, because the pad
 * has no player data until those records exist.
 */
#include "framework/save/saved_bounds.h"
#include "zones/zone_scene.h"

using namespace zonetest;
using Tolvar::GameStateID;

namespace {
struct ZoneUnlockTest : ZoneScene {};
}  // namespace

TEST_F(ZoneUnlockTest, ThePadShowsItsPriceOnceTheZooRecordsAreThere) {
    BuildZoo();
    Frames(5);
    EXPECT_EQ(pad->playerData, nullptr);
    EXPECT_EQ(priceText->text, "");
    MakeZooRecords();
    Frames(1);
    EXPECT_EQ(pad->playerData, &Player());
    EXPECT_EQ(priceText->text, "150");
}

TEST_F(ZoneUnlockTest, MoneyEqualToThePriceBuysTheZoneAndLeavesNothing) {
    BuildZoo(0, kPrice);
    MakeZooRecords();
    Frames(1);
    StandOnPad();

    EXPECT_EQ(Player().Money, 0);
    EXPECT_EQ(Player().CurrentZoneLevel, 1);
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"unlock_zone_2"});  // zone numbers count from 1
    EXPECT_EQ(priceText->text, "Complete");
    // IBuyZone is not among the events yet, although the level has already risen.
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"IUpdateMoney", "IUpdateFishLevel"}));
    EXPECT_EQ(State(), GameStateID::Pause) << "the intro has begun";
}

TEST_F(ZoneUnlockTest, MoneyOneBelowThePriceChangesNothingUntilThePlayerComesBackWithEnough) {
    BuildZoo(0, kPrice - 1);
    MakeZooRecords();
    Frames(1);
    StandOnPad();
    EXPECT_EQ(padZone->currentValue, 1.0f);
    EXPECT_EQ(Player().Money, kPrice - 1);
    EXPECT_EQ(Player().CurrentZoneLevel, 0);
    EXPECT_TRUE(DesignEvents().empty());
    EXPECT_TRUE(probe->heard.empty());
    EXPECT_EQ(priceText->text, "150");
    EXPECT_EQ(State(), GameStateID::Game);

    // Twenty frames outlast the 16 a fill takes, so a pad that restarted by itself would have
    // bought by then.
    Player().Money = kPrice + 7;  // a sale while he stands there does not refire the full pad
    Frames(20);
    EXPECT_EQ(Player().CurrentZoneLevel, 0);

    LeavePad();
    StandOnPad();
    EXPECT_EQ(Player().Money, 7);
    EXPECT_EQ(Player().CurrentZoneLevel, 1);
}

TEST_F(ZoneUnlockTest, StayingOnThePadBuysOnceAndComingBackBuysTheNextZone) {
    // The money goes 305, 155, 5: what is left after the first purchase would pay for another, so
    // a lack of money cannot be what stops a repeat.
    BuildZoo(0, 2 * kPrice + 5);
    MakeZooRecords();
    Frames(1);
    StandOnPad();
    Seconds(6);  // through the intro, still standing there
    EXPECT_EQ(Player().CurrentZoneLevel, 1);
    EXPECT_EQ(Player().Money, kPrice + 5);
    EXPECT_EQ(State(), GameStateID::Game);

    LeavePad();
    StandOnPad();
    EXPECT_EQ(Player().CurrentZoneLevel, 2);
    EXPECT_EQ(Player().Money, 5);
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"unlock_zone_2", "unlock_zone_3"}));
}

TEST_F(ZoneUnlockTest, ThePurchaseIsSavedAtOnce) {
    BuildZoo(0, kPrice);
    MakeZooRecords();
    Frames(1);
    StandOnPad();
    // Reads the store, not the live record. The set-up saved level 0 and 150 money, so level 1
    // with nothing left must come from the purchase.
    const Tolvar::PlayerData saved = Tolvar::SaveExtension::Load<Tolvar::PlayerData>("saveKey", {});
    EXPECT_EQ(saved.CurrentZoneLevel, 1);
    EXPECT_EQ(saved.Money, 0);
}

TEST_F(ZoneUnlockTest, AtTheHighestZoneLevelASaveHoldsThePadSellsNothing) {
    // The money exactly covers the price, which leaves the level limit as the reason nothing is
    // sold.
    BuildZoo(Tolvar::SavedBounds::kMaxLevel, kPrice);
    MakeZooRecords();
    Frames(1);
    StandOnPad();
    EXPECT_EQ(Player().CurrentZoneLevel, Tolvar::SavedBounds::kMaxLevel);
    EXPECT_EQ(Player().Money, kPrice);
    EXPECT_TRUE(DesignEvents().empty());
}
