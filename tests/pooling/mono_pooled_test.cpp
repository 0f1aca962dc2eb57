/*
 * Exercises pooled scene objects through a real world: a prefab is a name plus a function that
 * adds components, a factory clones it under a parent, and a pool hands the clones out and takes
 * them back. Tests pull objects, return them by hand or let a timer do it, and then check the
 * pool's idle count, the active flags and the order of the enable and disable hooks. The hook log
 * is shared by the whole file, so the fixture clears it before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "pooling/factory_mono_object.h"
#include "pooling/mono_pooled.h"
#include "pooling/pool.h"
#include "pooling/temporary_mono_pooled.h"
#include "support/frames.h"

namespace {
// Global because hooks already fire while a clone is being created, before the test holds a
// pointer to it.
std::vector<std::string> g_hooks;

class Fishlet final : public MonoPooled {
public:
    void OnEnable() override { g_hooks.push_back(gameObject().name + ".OnEnable"); }
    void OnDisable() override { g_hooks.push_back(gameObject().name + ".OnDisable"); }
};

// Gives a prefab some component other than the one the pool asks for.
class Unrelated final : public Component {};

Prefab FishPrefab() {
    return {"Fish", [](SceneObject& root) { root.AddComponent<Fishlet>(); }};
}

Prefab EffectPrefab(float timer) {
    // The timer is captured by value, since the function runs for each clone long after
    // EffectPrefab has returned.
    return {"Splash", [timer](SceneObject& root) { root.AddComponent<TemporaryMonoPooled>().SetTimer(timer); }};
}

// The pool owns the factory and creates the given amount up front; with 0 the first clone is made
// by the first Pull. The parent may be null, as several tests pass it.
template <class T>
std::unique_ptr<Pool<T>> MakePool(const Prefab& prefab, Transform* parent, int amount) {
    return std::make_unique<Pool<T>>(std::make_unique<FactoryMonoObject<T>>(prefab, parent), amount);
}

struct MonoPooledTest : ::testing::Test {
    void SetUp() override { g_hooks.clear(); }
    World world;
    // Initialised from the world, so it must stay declared after it.
    SceneObject& spawner = world.CreateObject("spawner");
};
}  // namespace

TEST_F(MonoPooledTest, ClonesSitDeactivatedUnderOneContainerNamedAfterTheTemplate) {
    auto pool = MakePool<Fishlet>(FishPrefab(), &spawner.transform(), 2);
    ASSERT_EQ(spawner.transform().childCount(), 1);
    Transform& container = *spawner.transform().GetChild(0);
    EXPECT_EQ(container.gameObject().name, "Fish");
    // Pre-filling two clones logs four hooks. The first two pulls reuse them and log one OnEnable
    // each; the third finds the pool empty and builds a clone, logging OnEnable, OnDisable and
    // OnEnable. That makes the 4 + 2 + 3 = 9 entries expected below.
    Fishlet* first = pool->Pull();
    pool->Pull();
    pool->Pull();
    ASSERT_EQ(container.childCount(), 3);
    EXPECT_EQ(&first->transform(), container.GetChild(0));
    // Made active, so the enable and disable hooks ran once each at creation; then on use.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Fish.OnEnable", "Fish.OnDisable", "Fish.OnEnable", "Fish.OnDisable",
                                                 "Fish.OnEnable", "Fish.OnEnable", "Fish.OnEnable", "Fish.OnDisable",
                                                 "Fish.OnEnable"}));
    g_hooks.clear();
    first->ReturnToPool();
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Fish.OnDisable"}));
    EXPECT_FALSE(first->gameObject().activeSelf());
}

TEST_F(MonoPooledTest, ReturnedToPoolIsRaisedBeforeTheObjectIsDeactivatedAndPushed) {
    auto pool = MakePool<Fishlet>(FishPrefab(), nullptr, 1);
    Fishlet* fish = pool->Pull();
    bool wasActive = false;
    // No real count is -1, so a handler that never ran cannot pass for an empty pool.
    int idleThen = -1;
    MonoPooled* raisedWith = nullptr;
    // The values are sampled inside the handler, because after ReturnToPool the object is inactive
    // and the count is back to 1.
    fish->ReturnedToPool.Add([&](MonoPooled& m) {
        raisedWith = &m;
        wasActive = m.gameObject().activeSelf();
        idleThen = pool->Count();
    });
    fish->ReturnToPool();
    EXPECT_EQ(raisedWith, fish);
    EXPECT_TRUE(wasActive);
    EXPECT_EQ(idleThen, 0);
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_FALSE(fish->gameObject().activeSelf());
}

TEST_F(MonoPooledTest, ADestroyedObjectIsNotReturned) {
    auto pool = MakePool<Fishlet>(FishPrefab(), nullptr, 1);
    Fishlet* fish = pool->Pull();
    int raised = 0;
    fish->ReturnedToPool.Add([&](MonoPooled&) { ++raised; });
    world.DestroyImmediate(fish->gameObject());
    fish->ReturnToPool();
    EXPECT_EQ(raised, 0);
    // The only clone was pulled, so 0 means it was not pushed back; otherwise the next Pull would
    // hand out a destroyed object.
    EXPECT_EQ(pool->Count(), 0);
}

TEST_F(MonoPooledTest, ATemplateWithoutTheComponentFailsWithItsNames) {
    const Prefab crate{"Crate", [](SceneObject& root) { root.AddComponent<Unrelated>(); }};
    const std::string message = "The requested object is missing from the prefab Fishlet >> Crate";
    try {
        MakePool<Fishlet>(crate, &spawner.transform(), 1);  // while pre-filling
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), message);
    }
    // With nothing to pre-fill the constructor succeeds, and the same error has to come from the
    // first Pull instead.
    auto pool = MakePool<Fishlet>(crate, &spawner.transform(), 0);
    try {
        pool->Pull();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), message);
    }
    // The unusable clones do not linger in the scene.
    for (Transform* container : spawner.transform().children()) EXPECT_EQ(container->childCount(), 0);
}

TEST_F(MonoPooledTest, TemporaryObjectsReturnATimerAfterTheirOwnPull) {
    auto pool = MakePool<TemporaryMonoPooled>(EffectPrefab(1.0f), nullptr, 1);
    TemporaryMonoPooled* first = pool->Pull();
    int returns = 0;
    first->ReadyToReturnPool.Add([&](TemporaryMonoPooled&) { ++returns; });
    world.Step(0.25f);
    world.Step(0.25f);
    // The first object is still out, so the pool has to make another. Pulled at t = 0.5 with a
    // timer of 1 s, it is due at 1.5, while the first is due at 1.0; a timer shared by the pool
    // would return both together.
    TemporaryMonoPooled* second = pool->Pull();  // half a second later, a new object
    ASSERT_NE(first, second);
    const bool expectFirst[] = {true, false, false, false};  // after each further quarter second: t = 0.75 .. 1.5
    const bool expectSecond[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i) {
        world.Step(0.25f);
        EXPECT_EQ(first->gameObject().activeSelf(), expectFirst[i]) << "step " << i;
        EXPECT_EQ(second->gameObject().activeSelf(), expectSecond[i]) << "step " << i;
    }
    // The handler was added to the first object only, so the second one's return does not count
    // here.
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_EQ(pool->Pull(), first);  // back in the order they returned
}

TEST_F(MonoPooledTest, TemporaryObjectUnderAnInactiveContainerStaysOutUntilReturned) {
    spawner.SetActive(false);
    auto pool = MakePool<TemporaryMonoPooled>(EffectPrefab(0.5f), &spawner.transform(), 1);
    TemporaryMonoPooled* effect = pool->Pull();
    // activeSelf is the object's own flag and ignores the inactive parent, so the pull did
    // activate it.
    EXPECT_TRUE(effect->gameObject().activeSelf());
    // Two seconds, four times the timer: it does not run out while a parent is inactive.
    testsupport::Frames(world, 8, 0.25f);
    EXPECT_EQ(pool->Count(), 0);
    effect->ReturnToPool();
    EXPECT_EQ(pool->Count(), 1);
}

TEST_F(MonoPooledTest, AnEffectReturnedByHandIsNotReturnedAgainByItsTimer) {
    auto pool = MakePool<TemporaryMonoPooled>(EffectPrefab(0.5f), nullptr, 1);
    TemporaryMonoPooled* effect = pool->Pull();
    effect->ReturnToPool();
    testsupport::Frames(world, 4, 0.25f);
    // One second has passed, twice the timer. A count of 2 would mean the same object was stored
    // twice and could be given to two callers at once.
    EXPECT_EQ(pool->Count(), 1);
}
