#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace {
// A child that ends at once hands control straight back to its parent. Each hand-over must reuse
// the stack frame it came from (a tail call): a parent that runs many such children in a row would
// otherwise grow the stack by two frames per child until the game crashed. The browser build needs
// its own compiler flags for this, which this test keeps honest.
struct Chain : Component {
    int children = 0;
    bool finished = false;
    Routine Quick() {
        ++children;
        co_return;
    }
    Routine Many(int n) {
        for (int i = 0; i < n; ++i) co_await Quick();
        finished = true;
    }
};

#if defined(__SANITIZE_ADDRESS__)
#define TIDEPAWS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIDEPAWS_ADDRESS_SANITIZER 1
#endif
#endif

TEST(RoutineHandOver, ManyChildrenEndingAtOnceDoNotGrowTheStack) {
#ifdef TIDEPAWS_ADDRESS_SANITIZER
    GTEST_SKIP() << "unoptimised, with its stack checks, the sanitizer build makes no tail calls";
#endif
    World world;
    Chain& chain = world.CreateObject("chain").AddComponent<Chain>();
    chain.StartRoutine(chain.Many(200000));
    EXPECT_TRUE(chain.finished);
    EXPECT_EQ(chain.children, 200000);
}
}  // namespace
