#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

using EventBusSystem::EventBus;
using EventBusSystem::Subscribes;

namespace {
std::vector<std::string> g_calls;

struct MoneyListener : Subscribes<IUpdateMoney> {
    explicit MoneyListener(std::string n) : name(std::move(n)) {}
    std::string name;
    std::function<void()> onMoney;
    void MoneyUpdated() override {
        g_calls.push_back(name);
        if (onMoney) onMoney();
    }
};

struct LevelAndTutorial : Subscribes<IUpdateFishLevel, IFishTutorial> {
    void UpdateLevel() override { g_calls.push_back("level"); }
    void ShowFish() override { g_calls.push_back("fish"); }
};

struct Failing : Subscribes<IUpdateMoney> {
    void MoneyUpdated() override {
        g_calls.push_back("failing");
        throw std::runtime_error("boom");
    }
};

struct ZooListener : Subscribes<IBuyZoo> {
    std::vector<ZooType> got;
    void UpdateZoo(ZooType zooType) override { got.push_back(zooType); }
};

/// A subclass that takes on a further interface, named in a Subscribes<...> of its own.
struct MoneyAndZone : MoneyListener, Subscribes<IBuyZone> {
    MoneyAndZone() : MoneyListener("money") {}
    void UpdateZone() override { g_calls.push_back("zone"); }
};

/// The same without naming it.
struct ZoneUndeclared : MoneyListener, IBuyZone {
    ZoneUndeclared() : MoneyListener("undeclared") {}
    void UpdateZone() override { g_calls.push_back("undeclared zone"); }
};

void RaiseMoney() { EventBus::RaiseEvent<IUpdateMoney>(&IUpdateMoney::MoneyUpdated); }

struct EventBusTest : ::testing::Test {
    void SetUp() override { g_calls.clear(); }
    ScopedLogCapture log;
    World world;  // the game whose bus the tests use
};
}  // namespace

TEST_F(EventBusTest, AnObjectIsListedUnderEachOfItsInterfacesOnly) {
    LevelAndTutorial both;
    EventBus::Subscribe(&both);
    RaiseMoney();
    EXPECT_TRUE(g_calls.empty());
    EventBus::RaiseEvent<IUpdateFishLevel>([](IUpdateFishLevel& s) { s.UpdateLevel(); });
    EventBus::RaiseEvent<IFishTutorial>([](IFishTutorial& s) { s.ShowFish(); });
    EXPECT_EQ(g_calls, (std::vector<std::string>{"level", "fish"}));
}

// A subclass is listed under the interfaces of its own class. One that takes an interface without
// naming it would never be listed, so it cannot be built at all.
TEST_F(EventBusTest, ASubclassIsListedUnderTheInterfacesItAdds) {
    auto both = std::make_unique<MoneyAndZone>();
    EventBus::Subscribe(both.get());
    RaiseMoney();
    EventBus::RaiseEvent<IBuyZone>(&IBuyZone::UpdateZone);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"money", "zone"}));

    EventBus::Unsubscribe(both.get());
    RaiseMoney();
    EventBus::RaiseEvent<IBuyZone>(&IBuyZone::UpdateZone);
    EXPECT_EQ(g_calls.size(), 2u);

    EventBus::Subscribe(both.get());
    both.reset();  // leaves both lists
    RaiseMoney();
    EventBus::RaiseEvent<IBuyZone>(&IBuyZone::UpdateZone);
    EXPECT_EQ(g_calls.size(), 2u);

    EXPECT_TRUE(std::is_abstract_v<ZoneUndeclared>);
}

TEST_F(EventBusTest, TwiceSubscribedIsCalledTwiceAndOneUnsubscribeTakesOneOccurrenceFromEachList) {
    LevelAndTutorial both;
    EventBus::Subscribe(&both);
    EventBus::Subscribe(&both);
    EventBus::Unsubscribe(&both);
    EventBus::RaiseEvent<IUpdateFishLevel>(&IUpdateFishLevel::UpdateLevel);
    EventBus::RaiseEvent<IFishTutorial>(&IFishTutorial::ShowFish);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"level", "fish"}));
    EventBus::Unsubscribe(&both);
    EventBus::Unsubscribe(&both);  // not listed any more: nothing happens
    EventBus::RaiseEvent<IUpdateFishLevel>(&IUpdateFishLevel::UpdateLevel);
    EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(EventBusTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    MoneyListener first("first"), third("third");
    Failing second;
    EventBus::Subscribe(&first);
    EventBus::Subscribe(&second);
    EventBus::Subscribe(&third);
    RaiseMoney();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "failing", "third"}));
    ASSERT_EQ(log.sink.lines.size(), 1u);
    EXPECT_EQ(log.sink.lines[0].level, LogLevel::Warning);
    EXPECT_EQ(log.sink.lines[0].text, "EventBus event error boom " + second.ToString());
    EXPECT_NE(second.ToString().find("Failing"), std::string::npos);
}

TEST_F(EventBusTest, ArgumentsReachTheHandlerAndAnUnsetActionCallsNothing) {
    ZooListener zoo;
    EventBus::Subscribe(&zoo);
    const ZooType type = ZooType::beaver;
    EventBus::RaiseEvent<IBuyZoo>([type](IBuyZoo& s) { s.UpdateZoo(type); });
    EventBus::RaiseEvent<IBuyZoo>(nullptr);
    EventBus::RaiseEvent<IBuyZoo>(std::function<void(IBuyZoo&)>());
    EventBus::RaiseEvent<IBuyZoo>(static_cast<void (*)(IBuyZoo&)>(nullptr));
    EXPECT_EQ(zoo.got, (std::vector<ZooType>{ZooType::beaver}));
}

TEST_F(EventBusTest, ADestroyedSubscriberLeavesEveryListEvenWithoutUnsubscribing) {
    MoneyListener keep("keep");
    auto twice = std::make_unique<LevelAndTutorial>();
    auto victim = std::make_unique<MoneyListener>("victim");
    EventBus::Subscribe(twice.get());
    EventBus::Subscribe(twice.get());
    EventBus::Subscribe(&keep);
    EventBus::Subscribe(victim.get());
    keep.onMoney = [&] { victim.reset(); };  // destroyed during the raise, before its turn
    twice.reset();
    RaiseMoney();
    EventBus::RaiseEvent<IUpdateFishLevel>(&IUpdateFishLevel::UpdateLevel);
    EventBus::RaiseEvent<IFishTutorial>(&IFishTutorial::ShowFish);
    RaiseMoney();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"keep", "keep"}));
}

TEST_F(EventBusTest, RaisingAnInterfaceNobodySubscribedToDoesNothing) {
    // Others are listed under other interfaces; an object of the raised one never subscribed.
    LevelAndTutorial other;
    MoneyListener money("money");
    MoneyAndZone idle;
    EventBus::Subscribe(&other);
    EventBus::Subscribe(&money);
    int actions = 0;
    EventBus::RaiseEvent<IBuyZone>([&](IBuyZone&) { ++actions; });
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(log.sink.lines.empty());
}

// A handler second in [a, h, b, c] changes the raised list. The others are called exactly once
// (unless removed before their turn); whoever is added is first called by the next raise.
struct ChangeCase {
    const char* name;
    std::function<void(MoneyListener& a, MoneyListener& h, MoneyListener& b, MoneyListener& late)> change;
    std::vector<std::string> first, second;
};

TEST_F(EventBusTest, ChangesToTheRaisedListDuringARaise) {
    const std::vector<ChangeCase> cases = {
        {"removes itself", [](auto&, auto& h, auto&, auto&) { EventBus::Unsubscribe(&h); }, {"a", "h", "b", "c"}, {"a", "b", "c"}},
        {"removes an earlier one", [](auto& a, auto&, auto&, auto&) { EventBus::Unsubscribe(&a); }, {"a", "h", "b", "c"}, {"h", "b", "c"}},
        {"removes a later one", [](auto&, auto&, auto& b, auto&) { EventBus::Unsubscribe(&b); }, {"a", "h", "c"}, {"a", "h", "c"}},
        {"adds one", [](auto&, auto&, auto&, auto& late) { EventBus::Subscribe(&late); }, {"a", "h", "b", "c"},
         {"a", "h", "b", "c", "late"}},
        {"re-subscribes itself", [](auto&, auto& h, auto&, auto&) { EventBus::Unsubscribe(&h); EventBus::Subscribe(&h); },
         {"a", "h", "b", "c"}, {"a", "b", "c", "h"}},
        {"removes three and adds one",
         [](auto& a, auto& h, auto& b, auto& late) {
             EventBus::Unsubscribe(&a);
             EventBus::Unsubscribe(&h);
             EventBus::Unsubscribe(&b);
             EventBus::Subscribe(&late);
         },
         {"a", "h", "c"}, {"c", "late"}},
        {"raises again, removing an earlier one first",
         [](auto& a, auto&, auto&, auto&) {
             EventBus::Unsubscribe(&a);
             RaiseMoney();  // nested raise of the same list: it must not compact under the outer walk
         },
         {"a", "h", "h", "b", "c", "b", "c"}, {"h", "b", "c"}},
    };
    for (const ChangeCase& k : cases) {
        SCOPED_TRACE(k.name);
        g_calls.clear();
        MoneyListener a("a"), h("h"), b("b"), c("c"), late("late");
        bool changed = false;
        h.onMoney = [&] {
            if (changed) return;
            changed = true;
            k.change(a, h, b, late);
        };
        for (MoneyListener* l : {&a, &h, &b, &c}) EventBus::Subscribe(l);
        RaiseMoney();
        EXPECT_EQ(g_calls, k.first);
        g_calls.clear();
        RaiseMoney();
        EXPECT_EQ(g_calls, k.second);
    }
    EXPECT_TRUE(log.sink.lines.empty());
}

// As in the game: a handler switches scene objects whose components subscribe when enabled and
// unsubscribe when disabled, all on the list being raised.
namespace {
struct Toggled : Component, Subscribes<IChangeStateSystem> {
    std::string name;
    void OnEnable() override { EventBus::Subscribe(this); }
    void OnDisable() override { EventBus::Unsubscribe(this); }
    void ToShip() override { g_calls.push_back(name + ".ToShip"); }
    void ToWalk() override {}
};
struct Switcher : Component, Subscribes<IChangeStateSystem> {
    SceneObject* show = nullptr;
    SceneObject* hide = nullptr;
    void OnEnable() override { EventBus::Subscribe(this); }
    void OnDisable() override { EventBus::Unsubscribe(this); }
    void ToShip() override {
        g_calls.push_back("switch");
        show->SetActive(true);
        hide->SetActive(false);
    }
    void ToWalk() override {}
};
}  // namespace

TEST_F(EventBusTest, ComponentsEnabledAndDisabledByAHandlerDuringTheRaise) {
    SceneObject& shown = world.CreateObject("shown");
    shown.AddComponent<Toggled>().name = "shown";
    shown.SetActive(false);
    Switcher& switcher = world.CreateObject("switcher").AddComponent<Switcher>();
    SceneObject& hidden = world.CreateObject("hidden");
    hidden.AddComponent<Toggled>().name = "hidden";
    SceneObject& after = world.CreateObject("after");
    after.AddComponent<Toggled>().name = "after";
    switcher.show = &shown;
    switcher.hide = &hidden;

    EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToShip);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"switch", "after.ToShip"}));
    g_calls.clear();
    switcher.show = &hidden;  // back on, at the end of the list
    EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToShip);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"switch", "after.ToShip", "shown.ToShip"}));
}

// Each game has a bus of its own: the lists live in the world, and go with it.
TEST_F(EventBusTest, AComponentHearsOnlyRaisesOfItsOwnWorld) {
    World other;  // current now
    world.CreateObject("mine").AddComponent<Toggled>().name = "mine";  // subscribes in its own world
    other.CreateObject("theirs").AddComponent<Toggled>().name = "theirs";
    EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToShip);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"theirs.ToShip"}));
    g_calls.clear();
    World::CurrentScope scope(world);
    EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToShip);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"mine.ToShip"}));
}

TEST_F(EventBusTest, AWorldGoesSafelyWithSubscribersStillListed) {
    MoneyListener outlives("outlives"), here("here");
    EventBus::Subscribe(&here);
    {
        World other;
        other.CreateObject("listed").AddComponent<Toggled>();  // still subscribed as its world goes
        EventBus::Subscribe(&outlives);
        RaiseMoney();
        EXPECT_EQ(g_calls, (std::vector<std::string>{"outlives"}));
    }
    g_calls.clear();
    RaiseMoney();  // the fixture's world is current again, its list untouched
    EXPECT_EQ(g_calls, (std::vector<std::string>{"here"}));
    EventBus::Unsubscribe(&outlives);  // from a list that is gone with its world: nothing to do
}
