// Marking the cells footprints cover line by line gives exactly the marks of testing every cell,
// whatever the footprint's turn, size and place, near the world's origin or far out where single
// precision is coarse.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "level/footprint_cover.h"

namespace {
struct Case {
    std::string what;
    CellGrid grid;
    std::vector<Footprint> footprints;
};

// Every cell tried: what the marks must be.
std::vector<std::uint8_t> EveryCell(const CellGrid& grid, const std::vector<Footprint>& footprints, CoverTest test, float margin) {
    std::vector<std::uint8_t> marks(grid.Count(), 0);
    for (int i = 0; i < static_cast<int>(grid.Count()); ++i)
        for (const Footprint& f : footprints) {
            const Vector2 c = grid.CentreOf(i);
            if (test == CoverTest::Near ? f.Distance(c) < margin : f.Contains(c)) marks[static_cast<size_t>(i)] = 1;
        }
    return marks;
}

// Walls and posts strewn over the grid and past its edges, at any turn; `small` ones are a few
// units across, as rocks and crates are, so that their rounded corners matter.
std::vector<Footprint> Strewn(const CellGrid& grid, unsigned seed, int count, bool small = false) {
    std::mt19937 random(seed);
    const double width = grid.w * grid.cell, depth = grid.h * grid.cell;
    auto in = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    std::vector<Footprint> out;
    for (int i = 0; i < count; ++i) {
        const Vector2 c{static_cast<float>(grid.minX + in(-0.2, 1.2) * width), static_cast<float>(grid.minZ + in(-0.2, 1.2) * depth)};
        const double across = small ? in(0.1, 3.0) : in(0.01, 0.3) * width;
        if (i % 4 == 3) out.push_back(Footprint::Circle(c, static_cast<float>(across / 2)));
        else out.push_back(Footprint::Box(c, {static_cast<float>(small ? in(0.1, 3.0) : in(0.01, 0.8) * width),
                                              static_cast<float>(small ? across : in(0.01, 0.1) * depth)},
                                          static_cast<float>(i % 3 == 0 ? 90.0 * (i % 5) : in(-180, 180))));
    }
    return out;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    const CellGrid wide{-40.0, -25.0, 0.25, 320, 200}, deep{-12.5, -60.0, 0.25, 100, 480};
    cases.push_back({"walls over a wide grid", wide, Strewn(wide, 1, 60)});
    cases.push_back({"walls over a deep grid", deep, Strewn(deep, 2, 60)});
    cases.push_back({"rocks and crates over a wide grid", wide, Strewn(wide, 4, 400, true)});
    cases.push_back({"rocks and crates over a deep grid", deep, Strewn(deep, 5, 400, true)});
    // Far out, a float is 1/128 apart: the cells near an edge are the ones rounding decides.
    const CellGrid far{99000.0, -99800.0, 0.37, 300, 260};
    cases.push_back({"walls far out", far, Strewn(far, 3, 60)});
    // Edges exactly on a line of cell centres, grown by exactly the margins used below.
    cases.push_back({"edges on the centres",
                     wide,
                     {Footprint::Box({0.125f, 0.125f}, {10.0f, 0.0f}, 0.0f), Footprint::Box({0.125f, 5.125f}, {0.7f, 10.0f}, 0.0f),
                      Footprint::Box({-20.125f, 3.125f}, {5.0f, 5.0f}, 90.0f), Footprint::Box({10.0f, -10.0f}, {30.0f, 0.4f}, 180.0f),
                      Footprint::Circle({-30.125f, -10.125f}, 2.0f)}});
    // A footprint larger than the whole grid, and one far outside it.
    cases.push_back({"one over everything", wide,
                     {Footprint::Box({0, 0}, {1000.0f, 900.0f}, 33.0f), Footprint::Box({5000.0f, 0}, {10.0f, 10.0f}, 0.0f)}});
    return cases;
}
}  // namespace

TEST(FootprintCoverTest, MarksWhatTestingEveryCellMarks) {
    const std::pair<CoverTest, float> tests[] = {
        {CoverTest::Near, 0.35f}, {CoverTest::Near, 0.8f}, {CoverTest::Near, 1e-6f}, {CoverTest::Inside, 0.0f}};
    for (const Case& c : Cases())
        for (const auto& [test, margin] : tests) {
            SCOPED_TRACE(c.what + (test == CoverTest::Near ? ", near " + std::to_string(margin) : ", inside"));
            CoverMarker marker(c.grid);
            for (const Footprint& f : c.footprints) marker.Mark(f, test, margin);
            const std::vector<std::uint8_t> marks = marker.Take(), want = EveryCell(c.grid, c.footprints, test, margin);
            ASSERT_EQ(marks.size(), want.size());
            int differ = 0, marked = 0;
            for (size_t i = 0; i < marks.size(); ++i) {
                differ += marks[i] != want[i];
                marked += want[i];
            }
            EXPECT_EQ(differ, 0) << "of " << marks.size() << " cells";
            EXPECT_GT(marked, 0);
        }
}

TEST(FootprintCoverTest, MarksOnlyWithinTheCellsItIsGiven) {
    const CellGrid grid{0.0, 0.0, 1.0, 20, 10};
    CoverMarker marker(grid);
    marker.Mark(Footprint::Box({10, 5}, {100, 100}, 0.0f), CoverTest::Inside, 0.0f, 3, 6, 2, 4);
    const std::vector<std::uint8_t> marks = marker.Take();
    for (int z = 0; z < grid.h; ++z)
        for (int x = 0; x < grid.w; ++x) EXPECT_EQ(marks[static_cast<size_t>(z * grid.w + x)], x >= 3 && x <= 6 && z >= 2 && z <= 4) << x << ", " << z;
}
