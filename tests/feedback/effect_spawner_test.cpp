/*
 * Checks where effects appear, how their objects are pooled and how bad configurations are
 * handled. Requests travel over the event bus to an EffectSpawner, which places a pooled object
 * that goes back to its pool when its timer runs out. Tests then look at the objects under the
 * spawner's per-effect container and at the pool's count, stepping the world to let lifetimes
 * pass.
 */
#include <gtest/gtest.h>

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "feedback/effect_spawner.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "support/frames.h"

namespace {

constexpr float kFrame = 0.02f;
// Differs from every height the placement cases use for their animals, so a splash left at the
// animal's own height cannot pass for one on the surface.
constexpr float kSurface = -0.5f;

// The lifetime is captured by value because the prefab keeps the builder and runs it after this
// function has returned.
Prefab Effect(const char* name, float lifetime) {
    return {name, [lifetime](SceneObject& root) { root.AddComponent<TemporaryMonoPooled>().SetTimer(lifetime); }};
}

struct EffectScene : ::testing::Test, testsupport::Stepping {
    EffectScene() : Stepping(world, kFrame) {}
    void SetUp() override {
        world.Batch([&] {
            water = &world.CreateObject("Water").transform();
            water->SetPosition({0, kSurface, 0});
            spawner = &world.CreateObject("Effects").AddComponentWith<EffectSpawner>([&](EffectSpawner& s) {
                s.water = water;
                s.effectConfigurations = {{Effect("Splash", 1.0f), EffectType::EnemyToWater},
                                          {Effect("Burst", 0.5f), EffectType::EnemyLevelUp}};
            });
        });
    }
    Transform& At(Vector3 p, Quaternion r = Quaternion::identity()) {
        Transform& t = world.CreateObject("Animal").transform();
        t.SetPositionAndRotation(p, r);
        return t;
    }
    // Raised on the bus instead of calling the spawner directly, so the tests cover its
    // subscription as well.
    static void Request(EffectType type, Transform& at, bool inWater) {
        EventBusSystem::EventBus::RaiseEvent<ISpawnEffect>([&](ISpawnEffect& s) { s.SpawnEffect(type, at, inWater); });
    }
    /// The effect objects under the spawner's container for `name`, active or not.
    std::vector<Transform*> Made(const char* name) {
        // A container that does not exist gives an empty list, so callers can loop or compare
        // sizes without a null check.
        Transform* container = spawner->transform().Find(name);
        return container ? container->children() : std::vector<Transform*>{};
    }
    // Declared before the world and so destroyed after it, which keeps the capture in place while
    // the world is torn down.
    ScopedLogCapture log;
    World world;
    Transform* water = nullptr;
    EffectSpawner* spawner = nullptr;
};

}  // namespace

TEST_F(EffectScene, ASplashSitsOnTheSurfaceAndABurstAtTheAnimal) {
    struct Case {
        EffectType type;
        Vector3 at;
        bool inWater;
        Vector3 placed;
    };
    const Case cases[] = {
        {EffectType::EnemyToWater, {3, -2, 4}, true, {3, kSurface, 4}},
        {EffectType::EnemyToWater, {-1, 1.5f, 2}, true, {-1, kSurface, 2}},
        {EffectType::EnemyLevelUp, {5, 1.5f, -3}, false, {5, 1.5f, -3}},
    };
    for (const Case& c : cases) {
        const Quaternion turn = Quaternion::Euler(0, 40, 0);
        Request(c.type, At(c.at, turn), c.inWater);
        TemporaryMonoPooled* effect = nullptr;
        for (Transform* t : Made(c.type == EffectType::EnemyToWater ? "Splash" : "Burst"))
            if (t->gameObject().activeSelf() && t->position() == c.placed) effect = t->gameObject().GetComponent<TemporaryMonoPooled>();
        ASSERT_NE(effect, nullptr) << "no effect at the expected point";
        EXPECT_LT(Quaternion::Angle(effect->transform().rotation(), turn), 0.01f);
        // 1.1 s outlasts both lifetimes, 1.0 s and 0.5 s, so an effect from one case is inactive
        // before the next case searches for an active one.
        Seconds(1.1f);  // back in the pool
    }
}

TEST_F(EffectScene, TwoAtOnceTakeASecondObjectAndBothReturnAfterTheirLifetime) {
    Pool<TemporaryMonoPooled>& pool = *spawner->PoolOf(EffectType::EnemyToWater);
    EXPECT_EQ(pool.Count(), EffectSpawner::kPrefilled);
    Request(EffectType::EnemyToWater, At({0, 0, 0}), true);
    Request(EffectType::EnemyToWater, At({2, 0, 0}), true);
    EXPECT_EQ(Made("Splash").size(), 2u);
    EXPECT_EQ(pool.Count(), 0);
    // The two checks stand on either side of the 1.0 s lifetime: at 0.9 s both objects are still
    // out, and at 1.1 s both are back.
    Seconds(0.9f);
    EXPECT_EQ(pool.Count(), 0);
    Seconds(0.2f);
    EXPECT_EQ(pool.Count(), 2);
    for (Transform* t : Made("Splash")) EXPECT_FALSE(t->gameObject().activeSelf());

    Request(EffectType::EnemyToWater, At({0, 0, 0}), true);  // reused, not made anew
    EXPECT_EQ(Made("Splash").size(), 2u);
}

TEST_F(EffectScene, AKindWithoutAnEffectIsReportedAndNothingBreaks) {
    Request(EffectType::EnemyAttack, At({0, 0, 0}), false);
    EXPECT_TRUE(log.sink.Contains("has no effect of kind EnemyAttack", LogLevel::Warning));
}

TEST(EffectSpawnerSetUp, AKindListedTwiceIsRefused) {
    ScopedLogCapture log;
    World world;
    SceneObject& o = world.CreateObject("Effects");
    // The exception comes out of AddComponentWith itself, so the list is checked during set-up and
    // not at the first request. The two prefabs differ in name, which leaves the repeated kind as
    // the clash.
    EXPECT_THROW(o.AddComponentWith<EffectSpawner>([](EffectSpawner& s) {
        s.effectConfigurations = {{Effect("A", 1), EffectType::EnemyToWater}, {Effect("B", 1), EffectType::EnemyToWater}};
    }),
                 std::invalid_argument);
}
