#include <algorithm>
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

// An opening zone's barrier shakes for half a second, no more than 0.1 off its place along any
// axis, while it shrinks away over a whole second.
TEST_F(ZoneLevelTest, AnOpeningBarrierShakesForHalfASecondAsItShrinks) {
    BuildZoo(1);
    const Vector3 rest{20, 0, 20};
    float farthest = 0;
    for (int frame = 0; frame < 7; ++frame) {  // the first frame's shake has run; 0.5 s is 8 frames
        const Vector3 off = barriers[1]->transform().position() - rest;
        EXPECT_LE(std::fabs(off.x), 0.1f + 1e-5f);
        EXPECT_LE(std::fabs(off.y), 0.1f + 1e-5f);
        EXPECT_LE(std::fabs(off.z), 0.1f + 1e-5f);
        farthest = std::max(farthest, off.magnitude());
        Frames(1);
    }
    EXPECT_GT(farthest, 0.02f) << "it shook";
    Frames(1);
    EXPECT_EQ(barriers[1]->transform().position(), rest) << "the shake is over at 0.5 s";
    EXPECT_GT(barriers[1]->transform().localScale().x, 0.0f) << "still shrinking";
    EXPECT_EQ(barriers[2]->transform().position(), Vector3(40, 0, 20)) << "a closed zone's barrier keeps still";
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
