/*
 * Drives a World frame by frame and checks which component callbacks run, and in what order. Probe
 * callbacks append their id and callback name to one shared list, and a test usually clears that
 * list just before the action it measures, so the comparison covers that action alone. Other tests
 * read counters, weak references or a captured log instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace {
// Outlives the single test, and the fixture's world is destroyed only after the test body ends, so
// SetUp empties it to drop whatever the previous test left.
std::vector<std::string> g_calls;

class Probe : public Component {
public:
    // Read when a callback runs, not when the probe is made: an id assigned after AddComponent
    // returns comes too late for Awake, unless a Batch holds Awake back.
    std::string id = "p";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override {
        g_calls.push_back(id + ".Update");
        if (routineOnUpdate) {
            // Cleared before the start, so one request gives one routine however many updates
            // follow.
            routineOnUpdate = false;
            StartRoutine(Wait());
        }
    }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    bool routineOnUpdate = false;
    // The coroutine reads id again after the wait, so the probe must still exist when it resumes.
    Routine Wait() {
        g_calls.push_back(id + ".routine-start");
        co_await NextFrame();
        g_calls.push_back(id + ".routine-resumed");
    }
};

class Plain : public Component {};

struct LifecycleTest : ::testing::Test {
    void SetUp() override { g_calls.clear(); }
    World world;
};
}  // namespace

TEST_F(LifecycleTest, FrameOrderOfOneProbe) {
    SceneObject& o = world.CreateObject("o");
    auto& p = o.AddComponent<Probe>();
    // Awake and OnEnable have already run inside AddComponent, but the first Update has not, so
    // the flag is still in time.
    p.routineOnUpdate = true;
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    g_calls.clear();
    world.Step(0.02f);  // exactly one fixed step, but Start comes first for FixedUpdate to count
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "p.Update", "p.routine-start", "p.LateUpdate"}));
    g_calls.clear();
    world.Step(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.routine-resumed", "p.LateUpdate"}));
}

// The remainder carries over between frames. With a fixed step of 0.02, 0.05 gives 2 steps and
// leaves 0.01; 0.06 then gives 3 and leaves nothing; the last 0.05 gives 2 again.
TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
    world.Step(0.05f);
    EXPECT_EQ(world.lastFixedSteps(), 2);
    world.Step(0.05f);
    EXPECT_EQ(world.lastFixedSteps(), 3);
    world.Step(0.05f);
    EXPECT_EQ(world.lastFixedSteps(), 2);
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenAndStopsRoutines) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent.transform());
    auto& p = child.AddComponent<Probe>();
    // Gets Start out of the way, so it cannot appear in the logs compared below.
    world.Step(0.01f);
    p.StartRoutine(p.Wait());
    EXPECT_EQ(world.routines().RunningCount(), 1);
    g_calls.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(p.isActiveAndEnabled());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable"}));
    EXPECT_EQ(world.routines().RunningCount(), 0);
    g_calls.clear();
    world.Step(0.01f);
    EXPECT_TRUE(g_calls.empty());
    // Reactivation brings OnEnable alone: Awake is not repeated, and the stopped routine does not
    // log a resumption.
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnEnable"}));
}

TEST_F(LifecycleTest, BatchAwakesAfterWiringAndInactiveObjectsAwakeOnActivation) {
    SceneObject* hidden = nullptr;
    world.Batch([&] {
        SceneObject& a = world.CreateObject("a");
        // Awake waits for the end of the batch, so the id is in place by then and the log says
        // "a.Awake" rather than "p.Awake".
        a.AddComponent<Probe>().id = "a";
        hidden = &world.CreateObject("h");
        hidden->SetActive(false);
        hidden->AddComponent<Probe>().id = "h";
        EXPECT_TRUE(g_calls.empty());
    });
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    hidden->SetActive(true);
    EXPECT_EQ(g_calls.back(), "h.OnEnable");
}

TEST_F(LifecycleTest, FindAllSkipsInactiveAndKeepsSceneOrder) {
    SceneObject& a = world.CreateObject("a");
    SceneObject& a1 = world.CreateObject("a1", &a.transform());
    SceneObject& b = world.CreateObject("b");
    SceneObject& off = world.CreateObject("off", &b.transform());
    // Components are added in the order a1, b, a, yet the result is a, a1, b: the order follows
    // the hierarchy, parent before child, and not the order of adding.
    a1.AddComponent<Probe>().id = "a1";
    b.AddComponent<Probe>().id = "b";
    a.AddComponent<Probe>().id = "a";
    off.AddComponent<Probe>().id = "off";
    off.SetActive(false);
    auto found = world.FindAll<Probe>();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->id, "a");
    EXPECT_EQ(found[1]->id, "a1");
    EXPECT_EQ(found[2]->id, "b");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneObject& o = world.CreateObject("o");
    auto& p = o.AddComponent<Probe>();
    WeakRef<Probe> ref(&p);
    // The object still gets a whole frame, including its first Start, before OnDisable and
    // OnDestroy. After that Step the reference p dangles, so only the weak reference may be asked.
    world.Destroy(o);
    EXPECT_TRUE(ref);
    g_calls.clear();
    world.Step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(world.FindObject("o"), nullptr);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Must exist before the Step, since it has to be capturing when the exception is reported.
    ScopedLogCapture log;
    world.CreateObject("t").AddComponent<Thrower>();
    world.CreateObject("p").AddComponent<Probe>();
    g_calls.clear();
    world.Step(0.01f);
    EXPECT_TRUE(log.sink.Contains("boom", LogLevel::Error));
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "p.Update"), g_calls.end());
}
