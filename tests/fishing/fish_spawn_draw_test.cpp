#include <gtest/gtest.h>

#include <utility>

#include "fishing/fish_configuration.h"
#include "fishing/fish_spawn_configuration.h"
#include "platform/random/random.h"
#include "platform/scene/world.h"

namespace {

FishSpawnConfiguration Area(float radius, float radius2, int looks) {
    static const FishConfiguration look;
    FishSpawnConfiguration a;
    a.radius = radius;
    a.radius2 = radius2;
    a.fishConfigurations.assign(static_cast<size_t>(looks), &look);
    return a;
}

}  // namespace

// The draws come in a fixed order (looks, pool, x, z), so a seed decides every fish.
TEST(FishSpawnDraw, DrawsLooksThenPoolThenXThenZFromTheEngineRandom) {
    World world;
    const FishSpawnConfiguration area = Area(10.0f, 4.0f, 3);
    constexpr int kSeed = 5;
    Random::InitState(kSeed);
    const FishSpawnDraw d = FishSpawnDraw::Draw(area, 2);

    Random::InitState(kSeed);
    const int look = Random::Range(0, 3);
    const int pool = Random::Range(0, 2);
    const float dx = Random::Range(-5.0f, 5.0f);
    const float dz = Random::Range(-2.0f, 2.0f);
    // The seed must tell the orders apart: the pool drawn first would give other indices.
    Random::InitState(kSeed);
    const int poolFirst = Random::Range(0, 2);
    const int lookSecond = Random::Range(0, 3);
    ASSERT_NE(std::make_pair(look, pool), std::make_pair(lookSecond, poolFirst));

    EXPECT_EQ(d.configurationIndex, look);
    EXPECT_EQ(d.poolIndex, pool);
    EXPECT_EQ(d.offset, Vector3(dx, 0.0f, dz));
}

TEST(FishSpawnDraw, OffsetsFillTheWholeRectangleNotACircle) {
    World world;
    const FishSpawnConfiguration area = Area(20.0f, 2.0f, 1);
    Random::InitState(7);
    bool nearCorner = false;
    for (int i = 0; i < 2000; ++i) {
        const FishSpawnDraw d = FishSpawnDraw::Draw(area, 1);
        ASSERT_LE(std::fabs(d.offset.x), 10.0f);
        ASSERT_LE(std::fabs(d.offset.z), 1.0f);
        ASSERT_EQ(d.offset.y, 0.0f);
        ASSERT_EQ(d.configurationIndex, 0);
        ASSERT_EQ(d.poolIndex, 0);
        // A circle of "radius" 10 would never reach x near 10 with z near 1.
        nearCorner |= std::fabs(d.offset.x) > 9.0f && std::fabs(d.offset.z) > 0.8f;
    }
    EXPECT_TRUE(nearCorner);
}
