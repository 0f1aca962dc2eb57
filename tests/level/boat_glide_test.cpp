// The glide home is measured only where a solid can be near it, and names what measuring every
// solid at every step of the glide names: for landing pads all over the harbour's bay, blocked or
// clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "level/boat_glide.h"
#include "level/level_loader.h"

namespace {
Vector2 Flat(Vector3 v) { return {v.x, v.z}; }

// Every solid and land area at the hull's heights, at every step, the first that is too close.
std::optional<std::string> EveryStep(const LevelData& level, const ShorePadData& pad) {
    const HullShape hull = HullShape::Of(level.boat);
    std::vector<LevelSolid> obstacles;
    for (const LevelSolid& s : LevelSolids(level))
        if (s.SpansHeights(hull.bottom, hull.top)) obstacles.push_back(s);
    for (const LandAreaData& a : level.land) {
        LevelSolid land{FootprintOf(a), a.center.y - a.size.y * 0.5f, a.center.y + a.size.y * 0.5f, a.name};
        if (land.SpansHeights(hull.bottom, hull.top)) obstacles.push_back(land);
    }
    const Vector2 mooring = Flat(level.boat.mooringPosition), padCentre = Flat(pad.position), padSize = Flat(pad.size);
    const float landing = level.player.colliderRadius + Flat(level.boat.seat).magnitude();
    const float length = Vector2::Distance(mooring, padCentre) + padSize.magnitude() * 0.5f;
    const int steps = static_cast<int>(std::clamp(std::ceil(length / 0.05f), 1.0f, 4096.0f));
    const float between = length / static_cast<float>(steps);
    for (int step = 0; step <= steps; ++step) {
        const float s = static_cast<float>(step) / static_cast<float>(steps);
        const Footprint origins = Footprint::Box(padCentre + (mooring - padCentre) * s, padSize * (1 - s), 0.0f);
        for (const LevelSolid& o : obstacles)
            if (o.footprint.DistanceTo(origins) < landing * (1 - s) + hull.reach + between) return o.name;
    }
    return std::nullopt;
}
}  // namespace

TEST(BoatGlideTest, NamesWhatMeasuringEveryStepNames) {
    LevelData level = LoadLevel(HarbourLevelPath());
    size_t landing = level.shorePads.size();
    for (size_t i = 0; i < level.shorePads.size(); ++i)
        if (level.shorePads[i].changeType == ShipTriggerController::StateChangeType::ToWalk) landing = i;
    ASSERT_LT(landing, level.shorePads.size());
    const std::vector<LevelSolid> solids = LevelSolids(level);
    int blocked = 0, clear = 0;
    for (float x = -16; x <= 16; x += 0.8f)
        for (float z = 1; z <= 24; z += 0.8f) {
            ShorePadData& pad = level.shorePads[landing];
            pad.position = {x, 0.1f, z};
            const std::optional<std::string> want = EveryStep(level, pad);
            const std::optional<GlideBlock> got = FirstGlideBlock(level, solids);
            ASSERT_EQ(got.has_value(), want.has_value()) << x << ", " << z;
            if (!want) {
                ++clear;
                continue;
            }
            ++blocked;
            EXPECT_EQ(got->pad, landing);
            EXPECT_EQ(got->blocker, *want) << x << ", " << z;
        }
    EXPECT_GT(blocked, 100);
    EXPECT_GT(clear, 20);
}
