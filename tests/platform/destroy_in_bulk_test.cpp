// Destroying many objects at once (a wide parent, a frame's queue, a scene unloading): each goes
// once, leaves its lists, and what stays keeps its order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/world.h"

namespace {
struct Counted : Component {
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back(gameObject().name + ".Update"); }
    void OnDestroy() override { log->push_back(gameObject().name + ".OnDestroy"); }
};

struct DestroyInBulkTest : ::testing::Test {
    std::vector<std::string> log;
    World world;

    SceneObject& Make(const std::string& name, Transform* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, parent);
        o.AddComponent<Counted>().log = &log;
        return o;
    }
    static std::vector<std::string> Names(const std::vector<Transform*>& list) {
        std::vector<std::string> out;
        for (const Transform* t : list) out.push_back(t->gameObject().name);
        return out;
    }
    int CountOf(const std::string& line) const {
        int n = 0;
        for (const std::string& l : log) n += l == line;
        return n;
    }
};

TEST_F(DestroyInBulkTest, EveryOtherChildOfAWideParentGoesOnceAndTheRestKeepTheirOrder) {
    SceneObject& parent = world.CreateObject("parent");
    std::vector<SceneObject*> children;
    std::vector<std::string> kept;
    for (int i = 0; i < 200; ++i) {
        children.push_back(&Make("c" + std::to_string(i), &parent.transform()));
        if (i % 2 == 1) kept.push_back("c" + std::to_string(i));
    }
    // Half of them destroyed at once, each twice; a quarter also queued for the frame's end.
    for (int i = 0; i < 200; i += 2) {
        if (i % 4 == 0) world.Destroy(*children[static_cast<size_t>(i)]);
        world.DestroyImmediate(*children[static_cast<size_t>(i)]);
        world.DestroyImmediate(*children[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(Names(parent.transform().children()), kept);
    log.clear();
    world.Step(0.02f);
    EXPECT_EQ(log.size(), 100u);  // the rest update, in order; nobody is destroyed again
    EXPECT_EQ(log.front(), "c1.Update");
    EXPECT_EQ(log.back(), "c199.Update");
}

TEST_F(DestroyInBulkTest, AFramesQueueAndAWideSubtreeGoInOneEnd) {
    std::vector<SceneObject*> roots;
    for (int i = 0; i < 100; ++i) roots.push_back(&Make("r" + std::to_string(i)));
    SceneObject& wide = Make("wide");
    for (int i = 0; i < 300; ++i) Make("w" + std::to_string(i), &wide.transform());
    Make("last");
    // Queued from Update: all of the roots but the first and the wide one with its children.
    struct Destroyer : Component {
        std::vector<SceneObject*> targets;
        void Update() override {
            for (SceneObject* t : targets) world().Destroy(*t);
            targets.clear();
        }
    };
    Destroyer& d = world.CreateObject("destroyer").AddComponent<Destroyer>();
    d.targets.assign(roots.begin() + 1, roots.end());
    d.targets.push_back(&wide);
    world.Step(0.02f);
    EXPECT_EQ(CountOf("r0.OnDestroy"), 0);
    EXPECT_EQ(CountOf("r1.OnDestroy"), 1);
    EXPECT_EQ(CountOf("w299.OnDestroy"), 1);
    EXPECT_EQ(CountOf("wide.OnDestroy"), 1);
    EXPECT_EQ(Names(world.roots()), (std::vector<std::string>{"r0", "last", "destroyer"}));
    log.clear();
    world.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"r0.Update", "last.Update"}));
}

TEST_F(DestroyInBulkTest, UnloadingASceneKeepsWhatOutlivesItInOrder) {
    world.RegisterScene(0, [this](World&) {
        for (int i = 0; i < 150; ++i) Make("s" + std::to_string(i));
    });
    world.LoadScene(0);
    SceneObject& keeper = Make("keeper");
    keeper.dontDestroyOnLoad = true;
    SceneObject& other = Make("other");
    other.dontDestroyOnLoad = true;
    world.Step(0.02f);
    log.clear();
    world.LoadScene(0);
    EXPECT_EQ(CountOf("s0.OnDestroy"), 1);
    EXPECT_EQ(CountOf("s149.OnDestroy"), 1);
    ASSERT_EQ(world.roots().size(), 152u);
    EXPECT_EQ(world.roots()[0]->gameObject().name, "keeper");
    EXPECT_EQ(world.roots()[1]->gameObject().name, "other");
    EXPECT_EQ(world.roots()[2]->gameObject().name, "s0");
    log.clear();
    world.Step(0.02f);
    EXPECT_EQ(log.size(), 152u);  // the survivors and the new scene update, each once
    EXPECT_EQ(CountOf("keeper.Update"), 1);
    EXPECT_EQ(CountOf("s149.Update"), 1);
}
}  // namespace
