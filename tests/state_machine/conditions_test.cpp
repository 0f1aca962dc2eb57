/*
 * Runs state conditions against simulated time and positions. For the timed ones, each case is a
 * string of answers: a component on a world object ticks the condition once per half-second frame
 * and appends the outcome to strings, which are then compared with the expected ones. The distance
 * and function conditions are tested directly, without ticks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "state_machine/conditions/distance_condition.h"
#include "state_machine/conditions/func_condition.h"
#include "state_machine/conditions/temporary_and_func_condition.h"
#include "state_machine/conditions/temporary_and_func_condition_with_getting_ready_to_leave.h"
#include "state_machine/conditions/temporary_condition.h"

using namespace StateMachine::Conditions;
using StateMachine::StateCondition;

namespace {
// Runs a callback in Update, where the machine's owners tick their machines.
struct EveryFrame final : Component {
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

struct Prepared final : IPreparedForExit {
    int calls = 0;
    void GettingReadyToLeave() override { ++calls; }
};

using Make = std::function<std::unique_ptr<StateCondition>(std::function<bool()> func, IPreparedForExit* prepared)>;

// `ticks`: the function's answer on each frame, 'T' or 'F'; '|' resets the condition as leaving
// its state does. `satisfied`: per frame, 'X' when the condition holds after its tick.
// `prepared`: per frame, how many GettingReadyToLeave calls so far (empty: not checked).
struct TimedCase {
    const char* name;
    Make make;
    std::string ticks, satisfied, prepared;
    float timeScale = 1.0f;
};

// This builder and the two below share the signature of Make and ignore the arguments their
// condition has no use for, so one loop can run every kind.
Make TemporaryAndFunc(float time) {
    return [time](auto func, auto*) { return std::make_unique<TemporaryAndFuncCondition>(func, time); };
}
Make Temporary(float time) {
    return [time](auto, auto*) { return std::make_unique<TemporaryCondition>(time); };
}
Make ReadyToLeave(float time, float timeToLeave) {
    return [=](auto func, auto* prepared) {
        return std::make_unique<TemporaryAndFuncConditionWithGettingReadyToLeave>(func, prepared, time, timeToLeave);
    };
}
}  // namespace

TEST(ConditionsTest, TimedConditionsCountFrameTime) {
    // A frame is 0.5 s. TemporaryAndFunc(2) is at exactly 0 after four true ticks, which is not
    // enough, and at -0.5 after the fifth. Temporary(1) already holds at 0, on its second tick; at
    // half time scale a frame counts 0.25 s, so it takes four. ReadyToLeave(1, 1) tells its
    // listener on the third tick and holds one second, or two frames, later.
    const std::vector<TimedCase> cases = {
        {"held: satisfied only once the countdown is below 0", TemporaryAndFunc(2), "TTTTT", "....X", ""},
        {"a false tick restarts the countdown", TemporaryAndFunc(2), "TTFTTTTT", ".......X", ""},
        {"once satisfied, stays so whatever the function says", TemporaryAndFunc(2), "TTTTTFF", "....XXX", ""},
        {"a reset one needs the full duration again, as a fresh one", TemporaryAndFunc(2), "TTTTT|TTTTT", "....X....X", ""},
        {"temporary: satisfied when the countdown reaches exactly 0", Temporary(1), "TTT", ".XX", ""},
        {"temporary: reset", Temporary(1), "TT|TT", ".X.X", ""},
        {"temporary: scaled frame time", Temporary(1), "TTTT", "...X", "", 0.5f},
        {"ready to leave: told once, then satisfied after the leave time", ReadyToLeave(1, 1), "TTTTT", "....X", "00111"},
        {"ready to leave: the function no longer matters once told", ReadyToLeave(1, 1), "TTTFF", "....X", "00111"},
        {"ready to leave: a false tick before that restarts", ReadyToLeave(1, 1), "TFTTTTT", "......X", "0000111"},
        {"ready to leave: told again on the next stay", ReadyToLeave(1, 1), "TTTTT|TTTTT", "....X....X", "0011111222"},
    };
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        // Keeps the frame cap above the 0.5 s step so that no step is cut short.
        world.maximumDeltaTime = 1.0f;
        world.timeScale = c.timeScale;
        bool answer = false;
        Prepared prepared;
        // The condition can reach answer and prepared for as long as it lives, so both are
        // declared before it and outlive it.
        std::unique_ptr<StateCondition> condition = c.make([&] { return answer; }, &prepared);
        std::string satisfied, told;
        world.CreateObject("owner").AddComponent<EveryFrame>().onUpdate = [&] {
            // Tick comes first, so each character shows the condition after that frame's time was
            // counted.
            condition->Tick();
            satisfied += condition->IsConditionSatisfied() ? 'X' : '.';
            told += static_cast<char>('0' + prepared.calls);
        };
        for (char t : c.ticks) {
            // A reset is no frame: no time passes and nothing is appended, so TTTTT|TTTTT gives
            // ten characters.
            if (t == '|') {
                condition->DeInitializeCondition();
                continue;
            }
            // Set before the step, because the condition asks for it during the frame.
            answer = t == 'T';
            world.Step(0.5f);
        }
        EXPECT_EQ(satisfied, c.satisfied);
        if (!c.prepared.empty()) {
            EXPECT_EQ(told, c.prepared);
        }
    }
}

TEST(ConditionsTest, DistanceIsStrictlyLessBetweenWorldPositions) {
    struct Case {
        Vector3 parent, first, second;
        float maxDistance;
        bool satisfied;
    };
    // A 3-4-5 triangle puts the first pair exactly 5 apart, which fails a strict comparison; with
    // 3.9 the distance is about 4.92 and passes.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {3, 4, 0}, 5.0f, false},     // exactly the distance apart
        {{0, 0, 0}, {0, 0, 0}, {3, 3.9f, 0}, 5.0f, true},
        {{10, 0, 0}, {0, 0, 0}, {3, 4, 0}, 5.0f, false},    // the first is a child: its world position counts
        {{-3, -4, 0}, {0, 0, 0}, {0, 0, 0}, 5.5f, true},
    };
    for (const Case& c : cases) {
        World world;
        SceneObject& parent = world.CreateObject("parent");
        parent.transform().SetPosition(c.parent);
        SceneObject& first = world.CreateObject("first", &parent.transform());
        first.transform().SetLocalPosition(c.first);
        SceneObject& second = world.CreateObject("second");
        second.transform().SetPosition(c.second);
        DistanceCondition condition(&first.transform(), &second.transform(), c.maxDistance);
        EXPECT_EQ(condition.IsConditionSatisfied(), c.satisfied) << c.parent.x << " " << c.second.y;
    }
}

TEST(ConditionsTest, FuncConditionAsksAtEveryTest) {
    int asked = 0;
    // Odd calls give false and even calls true, so a cached answer or an extra call would show up
    // here.
    FuncCondition condition([&] { return ++asked % 2 == 0; });
    EXPECT_FALSE(condition.IsConditionSatisfied());
    EXPECT_TRUE(condition.IsConditionSatisfied());
    EXPECT_EQ(asked, 2);
}
