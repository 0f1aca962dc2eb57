/*
 * Checks the pool's bookkeeping without a scene, using tokens numbered in the order they are
 * built. The factory passes each token the fixture's counter, so an id shows which object a Pull
 * gave back and the counter shows how many were built. Tokens return themselves through the pool
 * pointer they were given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "pooling/factory.h"
#include "pooling/pool.h"

namespace {
// A plain pooled object that names itself after its construction order.
class Token final : public IPooledObject {
public:
    // The post-increment gives ids from 0 and leaves *made equal to the number built.
    Token(std::string prefix, int* made) : id(prefix + std::to_string((*made)++)) {}
    std::string id;
    int initialized = 0;
    IPool<>* pool = nullptr;
    void ReturnToPool() override { pool->Push(this); }
    void Initialize() override { ++initialized; }
    void SetParentPool(IPool<>* parent) override { pool = parent; }
    using IPooledObject::SetParentPool;
};

struct PoolTest : ::testing::Test {
    int made = 0;
    std::unique_ptr<Pool<Token>> MakePool(int amount) {
        return std::make_unique<Pool<Token>>(std::make_unique<Factory<Token, std::string, int*>>("t", &made), amount);
    }
};
}  // namespace

TEST_F(PoolTest, PreFilledObjectsKnowTheirPoolAndAnEmptyPoolMakesMore) {
    auto pool = MakePool(2);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(pool->Count(), 2);
    Token* a = pool->Pull();
    Token* b = pool->Pull();
    EXPECT_EQ(made, 2);
    // Both pre-filled tokens are out, so this pull builds t2.
    Token* c = pool->Pull();
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ((std::vector<std::string>{a->id, b->id, c->id}), (std::vector<std::string>{"t0", "t1", "t2"}));
    for (Token* t : {a, b, c}) {
        EXPECT_EQ(t->pool, pool.get());
        EXPECT_EQ(t->initialized, 1);
    }
}

TEST_F(PoolTest, IdleObjectsAreHandedOutInArrivalOrder) {
    struct Case {
        const char* name;
        int prefill, pulls;
        std::vector<int> returnOrder;  // indices into the pulled objects
        std::vector<std::string> next;
    };
    const Case cases[] = {
        {"pull A, pull B, return B, return A: B comes first", 0, 2, {1, 0}, {"t1", "t0"}},
        {"pre-filled ones go before returned ones", 2, 1, {0}, {"t1", "t0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids must start at t0 again for each case.
        made = 0;
        auto pool = MakePool(c.prefill);
        std::vector<Token*> pulled;
        for (int i = 0; i < c.pulls; ++i) pulled.push_back(pool->Pull());
        // Case one queues t1 and then t0. In case two t0 goes behind t1, which is still idle, so
        // both give t1, t0.
        for (int i : c.returnOrder) pulled[static_cast<size_t>(i)]->ReturnToPool();
        std::vector<std::string> next;
        for (size_t i = 0; i < c.next.size(); ++i) next.push_back(pool->Pull()->id);
        EXPECT_EQ(next, c.next);
        // The second round of pulls finds enough idle tokens and builds none.
        EXPECT_EQ(made, std::max(c.prefill, c.pulls));
    }
}
