#include <climits>
#include <string>
#include <vector>

#include "economy/money_counter.h"
#include "events/event_bus.h"
#include "fishing/progress_scene.h"
#include "platform/ui/text.h"

using namespace progresstest;

namespace {

struct MoneyCounterTest : ProgressScene {
    void SetUp() override {
        player->Money = 1234;
        Build([&](SceneObject& game) {
            label = &world.CreateObject("label").AddComponent<Text>();
            counter = &world.CreateObject("money", &game.transform())
                           .AddComponentWith<MoneyCounter>([&](MoneyCounter& c) {
                               c.moneyText = label;
                               c.addMoneyDuration = 0.03f;
                           });
        });
    }

    /// Changes the money, tells the counter, and returns every number the label shows from then
    /// on (the first step is taken at once, inside the event) until it has been still for a while.
    std::vector<long long> SetMoney(int money, const std::string& stopAt = "", int maxFrames = 4000) {
        const std::string before = label->text;
        player->Money = money;
        EventBusSystem::EventBus::RaiseEvent<IUpdateMoney>(&IUpdateMoney::MoneyUpdated);
        std::vector<long long> shown;
        if (label->text != before) shown.push_back(std::stoll(label->text));
        Watch(shown, maxFrames, stopAt);
        return shown;
    }

    void Watch(std::vector<long long>& shown, int maxFrames = 4000, const std::string& stopAt = "") {
        std::string last = label->text;
        int quiet = 0;
        for (int i = 0; i < maxFrames && quiet < 20; ++i) {
            world.Step(kFrame);
            if (label->text == last) {
                ++quiet;
                continue;
            }
            quiet = 0;
            last = label->text;
            shown.push_back(std::stoll(last));
            if (last == stopAt) break;
        }
    }

    Text* label = nullptr;
    MoneyCounter* counter = nullptr;
};

}  // namespace

TEST_F(MoneyCounterTest, ShowsTheSavedMoneyAtOnceAtStart) {
    EXPECT_EQ(label->text, "1234");
    std::vector<long long> shown;
    Watch(shown, 50);
    EXPECT_TRUE(shown.empty());
}

TEST_F(MoneyCounterTest, CountsInAboutAHundredStepsOfTheRoundedStepSize) {
    struct Case {
        std::string shown;
        int money;
        size_t steps;
        long long stride;  // every step but a clamped last one
    };
    const Case cases[] = {
        {"25", 65, 40, 1},          // below a hundred: one unit per step
        {"400", 100, 100, 3},       // a purchase of 300 counts down in threes
        {"0", 200, 100, 2},
        {"0", 250, 125, 2},         // 2.5 rounds to 2
        {"0", 150, 75, 2},          // 1.5 rounds to 2
        {"", 40, 40, 1},            // a label without a number counts from zero
        {"2147483000", INT_MAX, 108, 6},   // ends on the largest int, never wraps
        {"-2147483000", INT_MIN, 108, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from \"" + c.shown + "\" to " + std::to_string(c.money));
        label->text = c.shown;
        std::vector<long long> shown = SetMoney(c.money);
        ASSERT_EQ(shown.size(), c.steps);
        EXPECT_EQ(shown.back(), c.money);
        long long previous = c.shown.empty() ? 0 : std::stoll(c.shown);
        for (size_t i = 0; i < shown.size(); ++i) {
            const long long delta = shown[i] > previous ? shown[i] - previous : previous - shown[i];
            if (i + 1 < shown.size()) EXPECT_EQ(delta, c.stride) << "step " << i;
            else EXPECT_LE(delta, c.stride) << "the last step";
            previous = shown[i];
        }
    }
}

TEST_F(MoneyCounterTest, UnchangedMoneyLeavesTheLabelAlone) {
    label->text = "01234";  // the same number, written differently: a rewrite would show
    EXPECT_TRUE(SetMoney(1234, "", 50).empty());
    EXPECT_EQ(label->text, "01234");
}

TEST_F(MoneyCounterTest, ANewEventRestartsFromTheShownNumber) {
    label->text = "0";
    std::vector<long long> first = SetMoney(1000, "500");
    ASSERT_EQ(first.back(), 500);
    EXPECT_EQ(first[1] - first[0], 10);

    std::vector<long long> second = SetMoney(1100);
    ASSERT_EQ(second.size(), 100u);
    long long previous = 500;
    for (long long v : second) {
        EXPECT_EQ(v - previous, 6);
        previous = v;
    }
    EXPECT_EQ(label->text, "1100");
}

TEST_F(MoneyCounterTest, ADisabledCounterIgnoresMoneyEvents) {
    counter->SetEnabled(false);
    EXPECT_TRUE(SetMoney(1300, "", 50).empty());
    counter->SetEnabled(true);
    EXPECT_EQ(SetMoney(1300).back(), 1300);
}
