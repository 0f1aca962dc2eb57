/*
 * Checks the state machine by the exact order of its calls. States and conditions write each call
 * to one shared log; a test typically builds the machine, clears the log to drop the first state's
 * entry, acts and compares the whole log. A change of state runs Exit on the old state,
 * de-initialises the conditions listed there, runs Enter on the new state and initialises the
 * conditions listed on that one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "state_machine/state_machine.h"

using StateMachine::IStateTransition;
using StateMachine::State;
using StateMachine::StateCondition;
using StateMachine::StateTransition;

namespace {
std::vector<std::string> g_log;

class Probe final : public State {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    std::string name;
    void Tick() override { g_log.push_back(name + ".Tick"); }
    void FixedTick() override { g_log.push_back(name + ".FixedTick"); }
    void OnStateEnter() override { g_log.push_back(name + ".Enter"); }
    void OnStateExit() override { g_log.push_back(name + ".Exit"); }
};

class Switch final : public StateCondition {
public:
    explicit Switch(std::string n, bool on = false) : name(std::move(n)), satisfied(on) {}
    std::string name;
    bool satisfied;
    bool IsConditionSatisfied() override {
        // Logged whatever the answer, so the tests can tell a condition that said no from one that
        // was not asked.
        g_log.push_back(name + ".Test");
        return satisfied;
    }
    void Tick() override { g_log.push_back(name + ".Tick"); }
    void InitializeCondition() override { g_log.push_back(name + ".Init"); }
    void DeInitializeCondition() override { g_log.push_back(name + ".DeInit"); }
};

// The state and this link share the transition. The condition belongs to the transition, so the
// raw pointer is good only while that lives.
struct Link {
    std::shared_ptr<StateTransition> transition;
    Switch* condition;
};

// Adds from -> to under a fresh Switch condition.
Link Connect(State& from, State& to, const std::string& name, bool on = false) {
    auto condition = std::make_unique<Switch>(name, on);
    Switch* raw = condition.get();
    auto t = std::make_shared<StateTransition>(&to, std::move(condition));
    from.AddTransition(t);
    return {t, raw};
}

using Log = std::vector<std::string>;

struct StateMachineTest : ::testing::Test {
    void SetUp() override { g_log.clear(); }
    Probe a{"a"}, b{"b"}, c{"c"};
};
}  // namespace

TEST_F(StateMachineTest, TheInitialStateIsEnteredAtConstruction) {
    Connect(a, b, "ab");
    Connect(a, c, "ac");
    StateMachine::StateMachine machine(&a);
    EXPECT_EQ(machine.CurrentState(), &a);
    EXPECT_EQ(g_log, (Log{"a.Enter", "ab.Init", "ac.Init"}));
}

TEST_F(StateMachineTest, AStateWithoutTransitionsIsTickedEveryTickAndNeverLeft) {
    StateMachine::StateMachine machine(&a);
    g_log.clear();
    for (int i = 0; i < 3; ++i) machine.Tick();
    EXPECT_EQ(g_log, (Log{"a.Tick", "a.Tick", "a.Tick"}));
    EXPECT_EQ(machine.CurrentState(), &a);
}

TEST_F(StateMachineTest, TheEarliestSatisfiedTransitionWinsAndLaterOnesAreNotTouched) {
    Connect(a, c, "never");
    Connect(a, b, "first", true);
    Connect(a, c, "second", true);
    StateMachine::StateMachine machine(&a);
    g_log.clear();
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &b);
    // The unsatisfied condition is ticked and tested, then the first satisfied one, and the search
    // stops: second gets no Tick or Test. It is still de-initialised, since leaving a state does
    // that for its whole list.
    EXPECT_EQ(g_log, (Log{"never.Tick", "never.Test", "first.Tick", "first.Test", "a.Exit", "never.DeInit",
                          "first.DeInit", "second.DeInit", "b.Enter"}));
}

TEST_F(StateMachineTest, ALeftStateIsNotTickedAndTheNewOneStartsTickingOnTheNextCall) {
    Connect(a, b, "ab", true);
    StateMachine::StateMachine machine(&a);
    g_log.clear();
    machine.Tick();
    EXPECT_EQ(g_log, (Log{"ab.Tick", "ab.Test", "a.Exit", "ab.DeInit", "b.Enter"}));
    g_log.clear();
    machine.Tick();
    EXPECT_EQ(g_log, (Log{"b.Tick"}));
}

TEST_F(StateMachineTest, ATransitionToItselfIsAFullExitAndReEntry) {
    Link self = Connect(a, a, "aa");
    StateMachine::StateMachine machine(&a);
    g_log.clear();
    self.condition->satisfied = true;
    machine.Tick();
    // The target equals the current state, yet no call is skipped, so the condition is initialised
    // anew for the next stay.
    EXPECT_EQ(g_log, (Log{"aa.Tick", "aa.Test", "a.Exit", "aa.DeInit", "a.Enter", "aa.Init"}));
}

TEST_F(StateMachineTest, FixedTickNeverChangesState) {
    Connect(a, b, "ab", true);
    StateMachine::StateMachine machine(&a);
    g_log.clear();
    machine.FixedTick();
    machine.FixedTick();
    EXPECT_EQ(machine.CurrentState(), &a);
    // No ab entries: a fixed tick neither ticks nor tests conditions, even one that is satisfied.
    EXPECT_EQ(g_log, (Log{"a.FixedTick", "a.FixedTick"}));
}

TEST_F(StateMachineTest, AHandlerRemovingItsOwnTransitionRestartsDeInitialisation) {
    Connect(a, b, "t1");
    Link t2 = Connect(a, b, "t2");
    Connect(a, b, "t3");
    IStateTransition* removed = t2.transition.get();
    // Captures a raw pointer, because a shared one would keep the transition alive and defeat the
    // reset below.
    t2.transition->transitionDeInitialized.Add([&a = a, removed] { a.RemoveTransition(removed); });
    t2.transition.reset();  // the state holds the last reference: it must survive its own handler
    StateMachine::StateMachine machine(&a);
    g_log.clear();
    machine.SetState(&c);
    // The list changes during t2's handler, so the pass begins again at the front: t1 is
    // de-initialised a second time, t2 is gone, then t3 follows. A condition therefore has to bear
    // repeated de-initialisation.
    EXPECT_EQ(g_log, (Log{"a.Exit", "t1.DeInit", "t2.DeInit", "t1.DeInit", "t3.DeInit", "c.Enter"}));
    ASSERT_EQ(a.Transitions().size(), 2u);
    EXPECT_NE(a.Transitions()[0].get(), removed);
    EXPECT_NE(a.Transitions()[1].get(), removed);
}

TEST_F(StateMachineTest, ATransitionListedTwiceIsDeInitialisedTwice) {
    Link t = Connect(a, b, "t");
    // The list keeps duplicates, so each entry gets its own call.
    a.AddTransition(t.transition);
    StateMachine::StateMachine machine(&a);
    g_log.clear();
    machine.SetState(&b);
    EXPECT_EQ(g_log, (Log{"a.Exit", "t.DeInit", "t.DeInit", "b.Enter"}));
}

TEST_F(StateMachineTest, ATransitionAddedToTheCurrentStateCountsFromTheNextTickWithoutInitialisation) {
    StateMachine::StateMachine machine(&a);
    g_log.clear();
    // The state was entered already, so late.Init does not appear; a condition that relies on
    // InitializeCondition must be added before entry.
    Connect(a, b, "late", true);
    EXPECT_EQ(g_log, Log{});
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &b);
    EXPECT_EQ(g_log, (Log{"late.Tick", "late.Test", "a.Exit", "late.DeInit", "b.Enter"}));
}

TEST_F(StateMachineTest, RemovingTransitionsDoesNotDeInitialiseThem) {
    Link ab = Connect(a, b, "ab", true);
    Connect(a, c, "ac", true);
    StateMachine::StateMachine machine(&a);
    a.RemoveTransition(ab.transition.get());
    a.RemoveTransition(ab.transition.get());  // no longer listed: nothing happens
    g_log.clear();
    machine.Tick();
    // Both conditions were satisfied and ab came first, so reaching c shows that ab is out of the
    // list.
    EXPECT_EQ(machine.CurrentState(), &c);
    // Called while c is current; on the return to a nothing is left to initialise, tick or test.
    a.RemoveTransitions();
    machine.SetState(&a);
    g_log.clear();
    machine.Tick();
    EXPECT_EQ(g_log, (Log{"a.Tick"}));
}

TEST_F(StateMachineTest, AMissingTargetIsRefusedAndTheMachineStaysWhereItWas) {
    a.AddTransition(std::make_shared<StateTransition>(nullptr, std::make_unique<Switch>("broken", true)));
    StateMachine::StateMachine machine(&a);
    g_log.clear();
    // The target is refused before the old state is left: the log has no a.Exit and no DeInit, so
    // the machine is still fully in a.
    EXPECT_THROW(machine.Tick(), std::invalid_argument);
    EXPECT_EQ(machine.CurrentState(), &a);
    EXPECT_EQ(g_log, (Log{"broken.Tick", "broken.Test"}));
}
