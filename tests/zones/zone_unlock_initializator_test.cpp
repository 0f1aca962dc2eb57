/*
 * Checks that grounds and barriers follow the player's zone level, at game start and when the
 * level jumps during play. Each test builds the zoo, gives the one-second opening time to finish,
 * then compares colours and scales. Colours go through Same, which allows a small tolerance, while
 * scales must match exactly.
 */
#include <cmath>

#include "zones/zone_scene.h"

using namespace zonetest;

namespace {
struct ZoneLevelTest : ZoneScene {
    static bool Same(Color a, Color b) {
        return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f && std::fabs(a.b - b.b) < 1e-5f &&
               std::fabs(a.a - b.a) < 1e-5f;
    }
};
}  // namespace

TEST_F(ZoneLevelTest, TheSavedLevelOpensItsZonesAtStartInOneSecond) {
    BuildZoo(1);
    // Frame one started the game; half a second later the open grounds are on their way.
    Seconds(0.5f);
    EXPECT_FALSE(Same(grounds[1]->color(), kClosed));
    EXPECT_FALSE(Same(grounds[1]->color(), kOpen));
    // The two waits are 8 and 10 frames, 1.125 s together, so the one-second tweens are over.
    Seconds(0.6f);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Same(grounds[i]->color(), kOpen));
        EXPECT_EQ(barriers[i]->transform().localScale(), Vector3::zero());
        EXPECT_TRUE(barriers[i]->activeSelf()) << "scaled away, never deactivated";
    }
    EXPECT_TRUE(Same(grounds[2]->color(), kClosed));
    EXPECT_EQ(barriers[2]->transform().localScale(), Vector3::one());
    // The shake ends where it began.
    EXPECT_EQ(barriers[1]->transform().position(), Vector3(20, 0, 20));
}

TEST_F(ZoneLevelTest, AZoneWithoutGroundOrWithoutBarriersChangesOnlyWhatItHas) {
    BuildZoo(0);
    Seconds(1.5f);
    zones->zoneConfigurations[1].meshRendererZone = nullptr;
    zones->zoneConfigurations[2].disableObject.clear();
    grounds[1]->material().color = kClosed;
    Player().CurrentZoneLevel = 2;
    // The level went from 0 to 2 in one step, so this single call has to open zones 1 and 2
    // together.
    zones->UpdateZone();
    Seconds(1.1f);
    EXPECT_TRUE(Same(grounds[1]->color(), kClosed)) << "zone 1 lost its ground: no colour tween";
    EXPECT_EQ(barriers[1]->transform().localScale(), Vector3::zero());
    EXPECT_TRUE(Same(grounds[2]->color(), kOpen));
    EXPECT_EQ(barriers[2]->transform().localScale(), Vector3::one()) << "zone 2 lost its barrier from the list";
}
