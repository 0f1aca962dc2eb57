/*
 * Checks what a purchase pad charges, changes, reports and shows. Start writes the player's
 * progress, builds the pad with its trigger zone and labels, and attaches a probe, a save counter
 * and in-memory analytics and haptics. Most tests call TryToBuy directly and compare all of these;
 * the last one lets the walker fill the zone instead. After a purchase the zone is paused while
 * the sign shrinks, changes its labels and grows back, unless the top level was reached.
 */
#include <string>
#include <vector>

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "fishing/progress_scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"
#include "zones/trigger_zone.h"
#include "zoo/trigger_buy_animal.h"
#include "support/walker.h"

namespace {

/// Writes down the purchase's three events in the order they arrive.
class PurchaseProbe final : public Component,
                            public EventBusSystem::Subscribes<IUpdateFishLevel, IUpdateMoney, IBuyZoo> {
public:
    std::vector<std::string> heard;
    // Paired with OnDisable, so the bus does not keep calling a probe that is disabled.
    void OnEnable() override { EventBusSystem::EventBus::Subscribe(this); }
    void OnDisable() override { EventBusSystem::EventBus::Unsubscribe(this); }
    void UpdateLevel() override { heard.push_back("fish level"); }
    void MoneyUpdated() override { heard.push_back("money"); }
    void UpdateZoo(ZooType type) override { heard.push_back(std::string("zoo ") + ::ToString(type)); }
};

// The state before a purchase. A price is looked up by the current level: with the defaults, going
// from 0 to 1 costs 100 and from 1 to 2 costs 250.
struct Pad {
    ZooType type = ZooType::cat;
    int level = 0;
    int money = 0;
    int fishLevel = 0;
    std::vector<int> prices{100, 250};
    int maxLevel = 2;
};

/// One purchase pad for one animal, the player's progress, and a walker tagged "Player".
struct PadScene : progresstest::ProgressScene {
    // Differs from a unit scale on purpose of the checks: a pad that came back at 1, 1, 1 would
    // fail them.
    static constexpr Vector3 kPadScale{2, 1, 2};

    // Progress is written before the scene is built, because the pad takes its first caption and
    // price from it.
    void Start(const Pad& p) {
        player->Money = p.money;
        player->CurrentFishLevel = p.fishLevel;
        player->ZooConfigurations = std::vector<ZooConfigurationSave>{{ZooType::cat, 0}, {ZooType::dog, 0}, {ZooType::beaver, 0}};
        Record(p.type).level = p.level;
        Build([&](SceneObject&) {
            probe = &world.CreateObject("Probe").AddComponent<PurchaseProbe>();
            // The trigger stays put while the sign with the labels shrinks and grows.
            SceneObject& root = world.CreateObject("CatPad");
            root.AddComponentWith<BoxCollider>([](BoxCollider& c) { c.size = {2, 2, 2}; });
            zone = &root.AddComponent<TriggerZone>();
            SceneObject& o = world.CreateObject("Sign", &root.transform());
            o.transform().SetLocalScale(kPadScale);
            caption = &world.CreateObject("Caption", &o.transform()).AddComponent<Text>();
            cost = &world.CreateObject("Price", &o.transform()).AddComponent<Text>();
            pad = &o.AddComponentWith<TriggerBuyAnimal>([&](TriggerBuyAnimal& t) {
                t.textUpdate = caption;
                t.triggerZone = zone;
                t.prices = p.prices;
                t.price = cost;
                t.maxLevel = p.maxLevel;
                t.zooType = p.type;
            });

            // Stands well outside the 2-unit box, so no zone fills by itself in the tests that
            // call TryToBuy.
            walker = &testsupport::AddWalker(world, "Player", "Player", {10, 0, 0});
        });
        // Added after the build, so a save made while the scene is being set up is not counted.
        Tolvar::Bootstrap::Instance()->SaveEvent.Add([this] { ++saves; });
    }
    ZooConfigurationSave& Record(ZooType type) {
        for (ZooConfigurationSave& r : *player->ZooConfigurations)
            if (r.zooType == type) return r;
        // Stops the test on a type without a record, where falling through would return no valid
        // reference.
        throw std::logic_error("no record");
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const DesignEvent& e : analytics.events) names.push_back(e.name);
        return names;
    }

    MemoryAnalytics& analytics = world.services().defaults.analytics;
    MemoryHaptics& haptics = world.services().defaults.haptics;
    PurchaseProbe* probe = nullptr;
    TriggerZone* zone = nullptr;
    TriggerBuyAnimal* pad = nullptr;
    Text* caption = nullptr;
    Text* cost = nullptr;
    Transform* walker = nullptr;
    int saves = 0;
};

// The fields after before hold the values expected once TryToBuy has returned.
struct PurchaseCase {
    const char* name;
    Pad before;
    int level;
    int money;
    int fishLevel;
    const char* designEvent;  // empty: no purchase
};

// GoogleTest finds this by argument type and prints the case name in failures in place of the raw
// bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

struct PurchaseOutcome : PadScene, ::testing::WithParamInterface<PurchaseCase> {};

}  // namespace

TEST_P(PurchaseOutcome, TakesThePriceRaisesTheLevelAndReports) {
    const PurchaseCase& c = GetParam();
    Start(c.before);
    pad->TryToBuy();
    EXPECT_EQ(Record(c.before.type).level, c.level);
    EXPECT_EQ(player->Money, c.money);
    EXPECT_EQ(player->CurrentFishLevel, c.fishLevel);
    // Taken from the expected event and not from the outcome, so a purchase that wrongly happens
    // or fails to happen shows up in the checks below.
    const bool bought = c.designEvent[0] != '\0';
    if (bought) {
        EXPECT_EQ(EventNames(), std::vector<std::string>{c.designEvent});
        const std::string zoo = std::string("zoo ") + ToString(c.before.type);
        // The order counts, and the fish level event is expected even when that level stays as it
        // was, as in the beaver case.
        EXPECT_EQ(probe->heard, (std::vector<std::string>{"fish level", "money", zoo}));
    } else {
        EXPECT_TRUE(EventNames().empty());
        EXPECT_TRUE(probe->heard.empty());
    }
    EXPECT_EQ(haptics.played(), bought ? 1 : 0);
    EXPECT_EQ(saves, bought ? 1 : 0);
    EXPECT_EQ(zone->isPause, bought);
}

// In the upgrade case the dog at level 1 pays the second price, 300 - 250 = 50. The beaver reaches
// level 1, but a fish level of 3 is higher and is kept. With a single price and level 1, the
// lookup is past the end of the list, so the upgrade is free and the money stays 5.
INSTANTIATE_TEST_SUITE_P(
    Pads, PurchaseOutcome,
    ::testing::Values(
        PurchaseCase{"buy", {ZooType::cat, 0, 100, 0}, 1, 0, 1, "buy_cat"},
        PurchaseCase{"one_below_the_price", {ZooType::cat, 0, 99, 0}, 0, 99, 0, ""},
        PurchaseCase{"upgrade", {ZooType::dog, 1, 300, 1}, 2, 50, 2, "upgrade_dog_lvl2"},
        PurchaseCase{"at_the_top_level", {ZooType::cat, 2, 1000, 2}, 2, 1000, 2, ""},
        PurchaseCase{"a_higher_fish_level_stays", {ZooType::beaver, 0, 100, 3}, 1, 0, 3, "buy_beaver"},
        PurchaseCase{"free_beyond_the_price_list", {ZooType::cat, 1, 5, 1, {100}, 3}, 2, 5, 2, "upgrade_cat_lvl2"},
        // A pad given more levels than a save may hold stops at that bound all the same.
        PurchaseCase{"at_the_highest_level_a_save_holds", {ZooType::cat, 1000, 5, 1000, {100}, 2000}, 1000, 5, 1000, ""}),
    [](const ::testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.name); });

TEST_F(PadScene, ThePadShowsBuyAndThePriceThenComesBackWithTheNextLevel) {
    Start({ZooType::cat, 0, 100, 0});
    EXPECT_EQ(caption->text, "Buy");
    EXPECT_EQ(cost->text, "100");

    pad->TryToBuy();
    EXPECT_EQ(cost->text, "100");  // the labels change while the pad is away
    // By 0.62 s the sign has shrunk and started to grow, so the new labels, the emptied fill and
    // the still paused zone can be seen together. The zone opens again once the sign has its full
    // size.
    Seconds(0.62f);
    EXPECT_LT(pad->transform().localScale().x, 0.3f);  // away, and just starting back
    EXPECT_EQ(caption->text, "Upgrade 2");
    EXPECT_EQ(cost->text, "250");
    EXPECT_EQ(zone->currentValue, 0.0f);
    EXPECT_TRUE(zone->isPause);
    Seconds(0.6f);
    EXPECT_EQ(pad->transform().localScale(), kPadScale);
    EXPECT_FALSE(zone->isPause);
}

TEST_F(PadScene, TheLastLevelLeavesThePadAwayShowingMax) {
    Start({ZooType::cat, 1, 250, 1});
    EXPECT_EQ(caption->text, "Upgrade 2");
    pad->TryToBuy();
    Seconds(2.0f);
    EXPECT_EQ(cost->text, "MAX");
    EXPECT_EQ(pad->transform().localScale(), Vector3::zero());
    EXPECT_TRUE(zone->isPause);
}

TEST_F(PadScene, APadWhoseAnimalIsAtTheTopAlreadyShrinksAwayKeepingItsNumber) {
    Start({ZooType::cat, 2, 0, 2});
    Seconds(0.7f);
    EXPECT_EQ(pad->transform().localScale(), Vector3::zero());
    // MAX appears after a purchase that reaches the top. A pad that starts there has no price left
    // in its list and shows 0, with a caption that still names the next level.
    EXPECT_EQ(cost->text, "0");
    EXPECT_EQ(caption->text, "Upgrade 3");
}

TEST_F(PadScene, StandingOnThePadBuysAndBuysAgainASecondAfterItComesBack) {
    // 350 covers both prices exactly, 100 + 250, so the money must end at 0.
    Start({ZooType::cat, 0, 350, 0});
    walker->SetPosition(Vector3::zero());
    Seconds(1.1f);
    EXPECT_EQ(Record(ZooType::cat).level, 1);
    // The walker does not step off in between. The fill starts over at about 1.6 s and needs a
    // second, so the next purchase falls near 2.6 s, between the checks at 2.5 s and 2.7 s.
    Seconds(1.4f);  // 2.5 s: refreshed at 1.6, the fill is not full again yet
    EXPECT_EQ(Record(ZooType::cat).level, 1);
    Seconds(0.2f);
    EXPECT_EQ(Record(ZooType::cat).level, 2);
    EXPECT_EQ(player->Money, 0);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"buy_cat", "upgrade_cat_lvl2"}));
}
