#include <limits>
#include <string>
#include <vector>

#include "economy/fish_shop_component.h"
#include "events/event_bus.h"
#include "fishing/fish_scene.h"
#include "fishing/stack_component.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "pooling/factory_mono_object.h"
#include "pooling/pool.h"

#include "economy/fish_shop_prices.h"
#include "framework/save/saved_bounds.h"

namespace {

// The most money a save may hold (framework/save/saved_bounds.h).
constexpr std::int32_t kMax = Tolvar::SavedBounds::kMaxMoney;

std::int32_t Earn(const std::vector<SellMoneyConfiguration>& table, const std::vector<int>& fishLevels,
                  std::int32_t start = 0) {
    std::int32_t money = start;
    for (int level : fishLevels) FishShopPrices::CreditFish(money, table, level);
    return money;
}

}  // namespace

TEST(FishShopPrices, EveryMatchingRowPaysAndUnpricedLevelsEarnNothing) {
    struct Case {
        const char* name;
        std::vector<SellMoneyConfiguration> table;
        std::vector<int> fish;
        std::int32_t earned;
    };
    const Case cases[] = {
        {"one row per level", {{1, 5}, {2, 12}}, {1, 1, 1, 2}, 27},
        {"a duplicate row doubles", {{1, 5}, {2, 12}, {1, 5}}, {1, 1, 1, 2}, 42},
        {"a level without a row", {{1, 5}}, {3, 3}, 0},
        {"no fish", {{1, 5}}, {}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Earn(c.table, c.fish), c.earned) << c.name;
}

TEST(FishShopPrices, MoneyStopsAtTheEndsOfItsRangeInsteadOfWrapping) {
    EXPECT_EQ(FishShopPrices::AddSaturated(kMax - 3, 5), kMax);
    EXPECT_EQ(FishShopPrices::AddSaturated(kMax, kMax), kMax);
    EXPECT_EQ(FishShopPrices::AddSaturated(kMax, std::numeric_limits<std::int32_t>::max()), kMax);
    EXPECT_EQ(FishShopPrices::AddSaturated(3, -5), 0);
    EXPECT_EQ(FishShopPrices::AddSaturated(kMax, -1), kMax - 1);
    // Saturation happens row by row: the rows after the top is reached still apply.
    EXPECT_EQ(Earn({{1, 10}, {1, -4}}, {1}, kMax - 2), kMax - 4);
}

using namespace fishtest;
using EventBusSystem::EventBus;

namespace {

/// Hears the money display's event and notes when it came and what the money was then.
class MoneyProbe final : public Component, public EventBusSystem::Subscribes<IUpdateMoney> {
public:
    Tolvar::PlayerData* player = nullptr;
    std::vector<std::pair<double, int>> heard;
    void OnEnable() override { EventBus::Subscribe(this); }
    void OnDisable() override { EventBus::Unsubscribe(this); }
    void MoneyUpdated() override { heard.emplace_back(world().time(), player->Money); }
};

struct ShopTest : FishScene {
    void SetUp() override {
        FishScene::SetUp();
        StartFramework();
        world.Batch([&] {
            SceneObject& boat = world.CreateObject("Boat");
            carried = &boat.AddComponentWith<StackComponent>([&](StackComponent& s) {
                s.size = {4, 10, 4};
                s.intervals = {0.5f, 0.5f, 0.5f};
                s.maxElement = 100;
            });
            SceneObject& building = world.CreateObject("Shop");
            building.transform().SetPosition({30, 0, 0});
            animator = &building.AddComponent<Animator>();
            shopStack = &building.AddComponentWith<StackComponent>([&](StackComponent& s) {
                s.size = {4, 10, 4};
                s.intervals = {0.5f, 0.5f, 0.5f};
                s.maxElement = 100;
            });
            for (int i = 0; i < 2; ++i) {
                SceneObject& decor = world.CreateObject("Decor" + std::to_string(i), &building.transform());
                decor.transform().SetLocalScale({2, 2, 2});
                decor.SetActive(false);
                decorations.push_back(&decor);
            }
            shop = &building.AddComponentWith<FishShopComponent>([&](FishShopComponent& s) {
                s.fishInBox = decorations;
                s.sellMoneyConfiguration = {{1, 5}, {2, 12}};
                s.stackComponent = shopStack;
                s.fishStack = carried;
                s.animator = animator;
            });
            SceneObject& who = world.CreateObject("Player");
            who.tag = "Player";
            who.transform().SetPosition({-50, 0, 0});
            playerCollider = &who.AddComponent<SphereCollider>();
            probe = &world.CreateObject("Probe").AddComponentWith<MoneyProbe>([&](MoneyProbe& p) { p.player = &player; });
        });
        pool = std::make_unique<Pool<FishComponent>>(
            std::make_unique<FactoryMonoObject<FishComponent>>(FishTemplate(), nullptr), 0);
        player.Money = 0;
    }

    /// Catches fish of these levels and lets them land on the carried stack.
    void Carry(const std::vector<int>& levels) {
        for (int level : levels) {
            FishComponent* f = pool->Pull();
            f->InitializeFish(looks, player, level);
            carried->TryToAttackStackableObject(*f->StackableItem());
        }
        Seconds(1.1f);
    }
    void Enter() { shop->OnTriggerEnter(*playerCollider); }
    int Plays() const { return animator->TriggerCount("Play"); }
    int Landed(const StackComponent& s) const { return static_cast<int>(s.attachedObject.size()); }

    StackComponent* carried = nullptr;
    StackComponent* shopStack = nullptr;
    FishShopComponent* shop = nullptr;
    Animator* animator = nullptr;
    Collider* playerCollider = nullptr;
    MoneyProbe* probe = nullptr;
    std::vector<SceneObject*> decorations;
    std::unique_ptr<Pool<FishComponent>> pool;
};

}  // namespace

TEST_F(ShopTest, ASaleCreditsEveryMatchingRowForEveryFish) {
    struct Case {
        std::vector<SellMoneyConfiguration> table;
        std::vector<int> fish;
        int earned;
    };
    const Case cases[] = {
        {{{1, 5}, {2, 12}}, {1, 1, 1, 2}, 27},
        {{{1, 5}, {2, 12}, {1, 5}}, {1, 1, 1, 2}, 42},
        {{{1, 5}}, {2, 4}, 0},
    };
    for (const Case& c : cases) {
        shop->sellMoneyConfiguration = c.table;
        const int before = player.Money;
        Carry(c.fish);
        Enter();
        Seconds(9.0f);
        EXPECT_EQ(player.Money - before, c.earned);
        EXPECT_FALSE(shopStack->IsCanBeReduce());
    }
}

// Through the physics step, as in the game: of the bodies that walk into the shop's volume, only
// one tagged "Player" starts a transfer (and, empty-handed, a sale at once).
TEST_F(ShopTest, OnlyThePlayersColliderEnteringTheShopStartsATransfer) {
    world.FindObject("Shop")->AddComponentWith<BoxCollider>([](BoxCollider& c) {
        c.size = {4, 4, 4};
        c.isTrigger = true;
    });
    for (const char* tag : {"Untagged", "Player"}) {
        SCOPED_TRACE(tag);
        SceneObject& visitor = world.CreateObject("Visitor");
        visitor.tag = tag;
        visitor.transform().SetPosition({20, 0, 0});
        visitor.AddComponent<SphereCollider>().radius = 0.5f;
        Rigidbody& body = visitor.AddComponent<Rigidbody>();
        body.isKinematic = true;
        Seconds(0.1f);
        body.MovePosition({30, 0, 0});
        Seconds(0.1f);
        EXPECT_EQ(shop->IsSelling(), std::string(tag) == "Player");
    }
}

TEST_F(ShopTest, TransferThenSaleThenPoolThenSaveOnTheClock) {
    Carry({1, 1, 1, 2});
    std::vector<FishComponent*> fish;
    for (IStackableItem* item : carried->attachedObject) fish.push_back(item->Transform().gameObject().GetComponent<FishComponent>());
    const double entered = world.time();
    Enter();
    EXPECT_EQ(Landed(*carried), 0);  // all detached at once
    EXPECT_FALSE(shop->IsSelling());

    // Four offers 0.1 s apart; the sale starts after the wait that follows the last one.
    Seconds(0.3f);
    EXPECT_FALSE(shop->IsSelling());
    Seconds(0.12f);
    ASSERT_TRUE(shop->IsSelling());
    const double saleStart = entered + 0.4;

    Seconds(1.1f);
    EXPECT_EQ(player.Money, 0);
    EXPECT_EQ(Plays(), 0);
    Seconds(0.12f);
    ASSERT_EQ(probe->heard.size(), 1u);
    EXPECT_NEAR(probe->heard[0].first, saleStart + 1.2, 0.05);
    EXPECT_EQ(probe->heard[0].second, 27);
    EXPECT_EQ(Plays(), 1);
    EXPECT_TRUE(decorations[0]->activeSelf() && decorations[1]->activeSelf());

    // Sold fish leave play with the credit: hidden, so no label, no swimming and no collider,
    // although they go back to their pool only with the decorations, 3 s later.
    std::vector<Vector3> soldAt;
    for (FishComponent* f : fish) {
        EXPECT_FALSE(f->gameObject().activeInHierarchy());
        soldAt.push_back(f->transform().position());
    }
    EXPECT_EQ(pool->Count(), 0);
    Seconds(2.9f);
    for (size_t i = 0; i < fish.size(); ++i) {
        EXPECT_FALSE(fish[i]->gameObject().activeInHierarchy());
        EXPECT_EQ(fish[i]->transform().position(), soldAt[i]) << "a sold fish swam";
        EXPECT_TRUE(Physics::OverlapSphere(soldAt[i], 0.5f).empty()) << "a sold fish still collides";
    }
    EXPECT_EQ(pool->Count(), 0);
    Seconds(0.12f);
    for (FishComponent* f : fish) EXPECT_FALSE(f->gameObject().activeSelf());
    EXPECT_EQ(pool->Count(), 4);
    EXPECT_FALSE(decorations[0]->activeSelf() || decorations[1]->activeSelf());

    // Saved 8.2 s after the sale began.
    Seconds(3.9f);
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(shop->IsSelling());
    Seconds(0.12f);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NEAR(saves[0], saleStart + 8.2, 0.05);
    EXPECT_FALSE(shop->IsSelling());
}

TEST_F(ShopTest, AnEmptyHandedVisitStillSellsAndTheTutorialPayoutIsPaidOnce) {
    Enter();  // nothing carried: the sale starts at once
    EXPECT_TRUE(shop->IsSelling());
    Seconds(8.3f);
    EXPECT_EQ(player.Money, 0);
    EXPECT_EQ(Plays(), 1);
    EXPECT_EQ(probe->heard.size(), 1u);
    EXPECT_EQ(saves.size(), 1u);

    // The tutorial arms 50 (twice, as its step does): ten fish earn exactly 50, and so would none.
    EventBus::RaiseEvent<IFishTutorial>(&IFishTutorial::ShowFish);
    EventBus::RaiseEvent<IFishTutorial>(&IFishTutorial::ShowFish);
    Carry({2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    Enter();
    Seconds(9.0f);
    EXPECT_EQ(player.Money, 50);
    EXPECT_EQ(shop->NextMonet(), 0);

    Carry({2});
    Enter();
    Seconds(9.0f);
    EXPECT_EQ(player.Money, 62);
}

TEST_F(ShopTest, MoneyStopsAtTheLargestAmountInsteadOfWrapping) {
    player.Money = kMax - 10;
    Carry({2, 2});
    Enter();
    Seconds(9.0f);
    EXPECT_EQ(player.Money, kMax);
}

TEST_F(ShopTest, FishBroughtDuringASaleWaitForTheNextOne) {
    Carry({1});
    Enter();
    Seconds(0.5f);  // the sale of the first fish runs
    ASSERT_TRUE(shop->IsSelling());
    Carry({2, 2});
    Enter();
    Seconds(1.3f);
    EXPECT_EQ(Landed(*shopStack), 2);
    Seconds(8.0f);
    EXPECT_EQ(player.Money, 5);  // the sale that was running took only its own fish
    EXPECT_EQ(Landed(*shopStack), 2);
    EXPECT_EQ(probe->heard.size(), 1u);

    Enter();  // empty-handed: a new sale takes the waiting fish
    Seconds(9.0f);
    EXPECT_EQ(player.Money, 29);
    EXPECT_FALSE(shopStack->IsCanBeReduce());
}

TEST_F(ShopTest, ASecondEntryDuringATransferSellsWhatHasLandedAndTheRestWaits) {
    Carry({1, 1, 1, 1, 1});
    Enter();
    Seconds(0.04f);
    Enter();  // finds the carried stack empty and no sale: sells at once
    EXPECT_TRUE(shop->IsSelling());
    // The sale empties the shop 1.2 s later: the fish offered at 0, 0.1 and 0.2 s have landed.
    Seconds(1.3f);
    EXPECT_EQ(player.Money, 15);
    Seconds(1.0f);
    EXPECT_EQ(Landed(*shopStack), 2);
    Seconds(7.0f);
    EXPECT_FALSE(shop->IsSelling());
    EXPECT_EQ(saves.size(), 1u);  // the first transfer ended during the sale and started none
    EXPECT_EQ(Landed(*shopStack), 2);
}

// A full shop takes nothing from the player, but sells what it holds: nothing else would empty it.
TEST_F(ShopTest, AFullShopTakesNothingButSellsWhatItHolds) {
    shopStack->maxElement = 0;  // full once one fish has landed
    Carry({1});
    Enter();
    Seconds(9.0f);
    ASSERT_EQ(Landed(*shopStack), 0);
    // Put one fish there by hand and keep it: the shop is full now.
    Carry({1, 2, 2});
    IStackableItem* kept = carried->DetachLast();
    shopStack->TryToAttackStackableObject(*kept);
    Seconds(1.1f);
    ASSERT_TRUE(shopStack->IsStackFull());
    const int money = player.Money;
    Enter();
    EXPECT_TRUE(shop->IsSelling());
    Seconds(9.0f);
    EXPECT_EQ(Landed(*carried), 2);
    EXPECT_EQ(Landed(*shopStack), 0);
    EXPECT_EQ(player.Money, money + 12);
    EXPECT_EQ(probe->heard.size(), 2u);
}

// A boat that overfilled (fish in flight are not counted) brings more than the shop holds: what
// the shop turns away flies back aboard, the shop sells what it took, and later visits sell the
// rest. None is lost and the shop never jams full.
TEST_F(ShopTest, ALoadLargerThanTheShopIsSoldOverSeveralVisits) {
    shopStack->maxElement = 3;  // four landed fish fill it, and fish land a second after the offer
    Carry(std::vector<int>(40, 1));
    int visits = 0;
    while (Landed(*carried) > 0 && visits < 10) {
        Enter();
        Seconds(13.0f);  // the transfer, then the whole sale
        ++visits;
        EXPECT_FALSE(shopStack->IsCanBeReduce()) << "visit " << visits;
    }
    EXPECT_EQ(Landed(*carried), 0);
    EXPECT_GE(visits, 2);
    EXPECT_EQ(player.Money, 5 * 40);
    EXPECT_EQ(pool->Count(), 40);
}

TEST_F(ShopTest, AFishOfferedAfterTheShopFilledUpFliesBackToTheCarriedStack) {
    shopStack->maxElement = 0;
    Carry(std::vector<int>(13, 1));
    Enter();
    Seconds(1.5f);
    Seconds(9.0f);
    // The first fish lands after one second; what is offered after that is refused and goes back.
    const int refused = Landed(*carried);
    EXPECT_GE(refused, 2);
    EXPECT_LE(refused, 3);
    EXPECT_EQ(player.Money, 5 * (13 - refused));
    EXPECT_EQ(pool->Count(), 13 - refused);  // every fish is either sold or carried again
    for (IStackableItem* item : carried->attachedObject) EXPECT_TRUE(item->Transform().gameObject().activeSelf());
}

TEST_F(ShopTest, EachLandingRevealsOneHiddenDecorationUntilAllShow) {
    Carry({1, 1, 1});
    Enter();
    Seconds(1.05f);
    int shown = 0;
    for (SceneObject* d : decorations) shown += d->activeSelf();
    EXPECT_EQ(shown, 1);
    Seconds(0.3f);  // all three have landed; there were only two to reveal
    for (SceneObject* d : decorations) EXPECT_TRUE(d->activeSelf());
    Seconds(0.5f);
    for (SceneObject* d : decorations) EXPECT_EQ(d->transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(ShopTest, EverySaleIsAnnouncedWithItsFishAndMoneyWhenTheMoneyIsCredited) {
    struct Sale {
        double time;
        int fish, money;
    };
    std::vector<Sale> sales;
    shop->Sold.Add([&](int fish, std::int32_t money) { sales.push_back({world.time(), fish, money}); });

    Enter();  // empty-handed, no payout armed: nothing changes hands, so no sale
    Seconds(9.0f);
    EXPECT_TRUE(sales.empty());

    Carry({1, 1, 2, 7});  // level 7 has no price: it goes for nothing but is still sold
    Enter();
    Seconds(9.0f);
    EventBus::RaiseEvent<IFishTutorial>(&IFishTutorial::ShowFish);
    Enter();  // the tutorial's payout without a fish to sell
    Seconds(9.0f);
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_EQ(sales[0].fish, 4);
    EXPECT_EQ(sales[0].money, 22);
    EXPECT_EQ(sales[1].fish, 0);
    EXPECT_EQ(sales[1].money, 50);
    EXPECT_EQ(player.Money, 72);
    ASSERT_EQ(probe->heard.size(), 3u);  // the display is told at the very moment of each credit
    EXPECT_EQ(sales[0].time, probe->heard[1].first);
    EXPECT_EQ(sales[1].time, probe->heard[2].first);
}
