// The reach map closes the cells where its body would touch a solid: the very cells that asking
// every solid about every cell within its reach closes, on the harbour and on a level crowded with
// long walls, for the walking character and for the boat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "harbour_json.h"
#include "level/reach_map.h"

namespace {
// Each solid asked about each cell within its reach (plus the body's radius) round its centre.
std::vector<std::uint8_t> ClosedCellByCell(const CellGrid& g, const std::vector<LevelSolid>& solids, const ReachMap::Body& body) {
    std::vector<std::uint8_t> closed(g.Count(), 0);
    auto clamped = [](double v, int n) { return static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(n - 1))); };
    for (const LevelSolid& s : solids) {
        if (!s.SpansHeights(body.bottom, body.top)) continue;
        const double r = static_cast<double>(s.footprint.Reach()) + body.radius;
        const Vector2 c = s.footprint.centre;
        for (int z = clamped((c.y - r - g.minZ) / g.cell, g.h); z <= clamped((c.y + r - g.minZ) / g.cell, g.h); ++z)
            for (int x = clamped((c.x - r - g.minX) / g.cell, g.w); x <= clamped((c.x + r - g.minX) / g.cell, g.w); ++x)
                if (s.footprint.Distance(g.CentreOf(z * g.w + x)) < body.radius) closed[static_cast<size_t>(z * g.w + x)] = 1;
    }
    return closed;
}

// The harbour with `walls` more walls, long and thin, strewn at any turn over the open sea.
LevelData Crowded(int walls) {
    nlohmann::json level = HarbourJson();
    std::mt19937 random(7);
    auto in = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int i = 0; i < walls; ++i)
        level["blockingEdges"].push_back({{"name", "Wall" + std::to_string(i)},
                                          {"center", {in(-60, 60), 0.5, in(75, 100)}},
                                          {"size", {in(1, 60), 2, 0.2}},
                                          {"rotationY", i % 4 == 0 ? 0.0 : in(0, 180)}});
    return ParseLevel(level.dump(), "levels/t.json");
}

void ExpectSameClosedCells(const LevelData& level) {
    const std::vector<LevelSolid> solids = LevelSolids(level);
    const PlayerStartData& p = level.player;
    const BoatData& b = level.boat;
    const float y = b.mooringPosition.y + b.collider.center.y;
    const ReachMap::Body bodies[] = {
        {{p.start.x, p.start.z}, p.colliderRadius, p.start.y, p.start.y + p.height},
        {{b.mooringPosition.x, b.mooringPosition.z}, 0.5f * std::min(b.collider.size.x, b.collider.size.z), y - 0.5f * b.collider.size.y,
         y + 0.5f * b.collider.size.y},
    };
    for (const ReachMap::Body& body : bodies) {
        SCOPED_TRACE(body.radius);
        const ReachMap map(level, solids, body);
        const std::vector<std::uint8_t> want = ClosedCellByCell(map.grid(), solids, body);
        int differ = 0, closed = 0;
        for (int i = 0; i < static_cast<int>(want.size()); ++i) {
            differ += map.Closed(i) != (want[static_cast<size_t>(i)] != 0);
            closed += want[static_cast<size_t>(i)];
        }
        EXPECT_EQ(differ, 0) << "of " << want.size() << " cells";
        EXPECT_GT(closed, 1000);
    }
}
}  // namespace

TEST(ReachMapTest, ClosesTheCellsEverySolidClosesOnTheHarbour) { ExpectSameClosedCells(LoadLevel(HarbourLevelPath())); }

TEST(ReachMapTest, ClosesTheCellsEverySolidClosesAmongManyLongWalls) { ExpectSameClosedCells(Crowded(300)); }
