// Which world the facades speak to, and the per-game state a world keeps for code the engine
// does not know.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/world.h"

namespace {
std::vector<std::string>* g_trace = nullptr;

struct Older {
    ~Older() { g_trace->push_back("older"); }
    int value = 0;
};
struct Newer {
    ~Newer() { g_trace->push_back("newer"); }
};
struct SeesCurrent : Component {
    World* seen = nullptr;
    void Update() override { seen = World::CurrentOrNull(); }
};
struct ReadsContextOnDestroy : Component {
    void OnDestroy() override { g_trace->push_back("component sees " + std::to_string(world().FindContext<Older>()->value)); }
};
}  // namespace

TEST(CurrentWorld, IsTheNewestLiveOneAndAStepHandsItBack) {
    ASSERT_EQ(World::CurrentOrNull(), nullptr);
    auto a = std::make_unique<World>();
    SeesCurrent& probe = a->CreateObject("probe").AddComponent<SeesCurrent>();
    auto b = std::make_unique<World>();
    EXPECT_EQ(World::CurrentOrNull(), b.get());
    a->Step(0.02f);
    EXPECT_EQ(probe.seen, a.get());
    EXPECT_EQ(World::CurrentOrNull(), b.get());

    auto c = std::make_unique<World>();
    b.reset();  // out of order: c hands back what b would have, never a world that is gone
    EXPECT_EQ(World::CurrentOrNull(), c.get());
    c.reset();
    EXPECT_EQ(World::CurrentOrNull(), a.get());
    a.reset();
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
}

TEST(WorldContext, OnePerWorldAndTypeGoneAfterTheSceneNewestFirst) {
    std::vector<std::string> trace;
    g_trace = &trace;
    {
        World world;
        EXPECT_EQ(world.FindContext<Older>(), nullptr);  // made on first use only
        world.Context<Older>().value = 7;
        EXPECT_EQ(&world.Context<Older>(), world.FindContext<Older>());
        world.Context<Newer>();
        {
            World other;
            EXPECT_EQ(other.FindContext<Older>(), nullptr);
            world.CreateObject("o").AddComponent<ReadsContextOnDestroy>();
        }
        EXPECT_TRUE(trace.empty());
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"component sees 7", "newer", "older"}));
    g_trace = nullptr;
}
