#pragma once
// The cells of a square grid on the ground that footprints cover, found without testing every cell
// of each footprint's bounding box. Each line of cells (a row, or a column when the grid is deeper
// than it is wide, so that there are never more than about a thousand lines) is cut where the
// footprint's edge crosses it: the cells well inside are marked as one run, and only the few cells
// within what single precision can blur of the edge are tested one by one, with the same test a
// caller trying every cell would use, so the marks are exactly that caller's. A footprint then
// costs the lines it spans and the cells along its edge, not its area: a level of thousands of
// long walls crossing the map is measured in time proportional to its size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/footprint.h"

/// Square cells in rows of `w` from (`minX`, `minZ`), `h` rows; a cell's index is z * w + x.
struct CellGrid {
    // In double: a grid may span more than a float holds.
    double minX = 0, minZ = 0;
    double cell = 1;
    int w = 0, h = 0;

    std::size_t Count() const { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }
    /// The centre of a cell, in single precision as the footprints' tests take it.
    Vector2 CentreOf(int index) const;
    /// The cell holding p, or -1 outside the grid.
    int IndexOf(Vector2 p) const;
};

/// The test a cell's centre must pass to be marked.
enum class CoverTest {
    /// Footprint::Distance(centre) < margin: a disc of radius `margin` there touches the footprint.
    Near,
    /// Footprint::Contains(centre): the centre lies on the footprint (`margin` is then 0).
    Inside,
};

/// Marks, footprint by footprint, the cells whose centre passes a test; Take() gives the marks.
class CoverMarker {
public:
    explicit CoverMarker(const CellGrid& grid);

    /// Marks the cells of columns [x0, x1] and rows [z0, z1] whose centre passes `test` of `f`.
    void Mark(const Footprint& f, CoverTest test, float margin, int x0, int x1, int z0, int z1);
    /// The same over the whole grid.
    void Mark(const Footprint& f, CoverTest test, float margin) { Mark(f, test, margin, 0, grid_.w - 1, 0, grid_.h - 1); }

    /// One byte per cell, 1 where some footprint marked it. Leaves the marker empty.
    std::vector<std::uint8_t> Take();

private:
    CellGrid grid_;
    /// Lines run along x (rows) when the grid is at least as wide as it is deep, else along z.
    bool rows_ = true;
    int lineLength_ = 0;
    double gridMagnitude_ = 0;
    std::vector<std::uint8_t> marks_;
    /// Per line, lineLength_ + 1 counters: +1 where a run of sure cells starts, -1 just past its end.
    std::vector<std::int32_t> runs_;
};
