// The per-game state a world keeps for code the engine does not know.
#include <gtest/gtest.h>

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
struct ReadsContextOnDestroy : Component {
    void OnDestroy() override { g_trace->push_back("component sees " + std::to_string(world().FindContext<Older>()->value)); }
};
}  // namespace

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
