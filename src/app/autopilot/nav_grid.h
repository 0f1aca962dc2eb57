#pragma once
// A grid of open and blocked cells over the ground plane (world x and z) with shortest paths
// through it, for the autopilot to find its way round piers and walls. Built once per level; a
// search reuses the grid's own buffers, so steering by it allocates nothing frame to frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/vector.h"

class NavGrid {
public:
    /// Covers [min, max] (x, z) with square cells of `cell` units, or of a larger power-of-two
    /// multiple of it when so many cells would not fit in memory; a cell is open when `open` says
    /// so for its centre.
    void Build(Vector2 min, Vector2 max, float cell, const std::function<bool(Vector2)>& open);

    bool IsOpen(Vector2 p) const;
    /// Whether a straight run from a to b crosses open cells only (sampled every half cell).
    bool StraightRunIsOpen(Vector2 a, Vector2 b) const;
    /// The centre of the open cell nearest to p (p itself when its cell is open), searching
    /// outwards ring by ring; p when nothing is open within `maxRings` cells.
    Vector2 NearestOpen(Vector2 p, int maxRings = 16) const;

    /// Whether a path joins a and b, each taken to its nearest open cell within kConnectedReach
    /// cells: false across a wall that closes one off, and for a point that lies off the grid's
    /// open ground (a place ashore, seen from the sea).
    bool Connected(Vector2 a, Vector2 b) const;
    static constexpr int kConnectedReach = 3;

    /// The shortest path (8-neighbour, no corner cutting) from `from` to `to`, as world points
    /// after `from`: corners of the cell path with the straight stretches dropped, ending at `to`.
    /// An endpoint in a blocked cell is moved to its nearest open cell. False (and `out` empty)
    /// when no path exists.
    bool FindPath(Vector2 from, Vector2 to, std::vector<Vector2>& out);

    int width() const { return w_; }
    int height() const { return h_; }
    float cell() const { return cell_; }

private:
    void LabelRegions();
    int IndexOf(Vector2 p) const;  // -1 outside the grid
    /// The cell column (or row) `offset` units from the grid's corner lies in; clamped far off the
    /// grid for points far beyond it.
    int CellOf(float offset) const;
    Vector2 CentreOf(int index) const;
    bool OpenCell(int x, int z) const { return x >= 0 && z >= 0 && x < w_ && z < h_ && open_[static_cast<size_t>(z * w_ + x)]; }

    Vector2 min_{};
    float cell_ = 1;
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> open_;
    // Which cells a path joins: one number per connected stretch of open cells (-1: blocked).
    std::vector<int> region_;
    // Search scratch, sized once in Build.
    std::vector<float> cost_;
    std::vector<int> from_;
    std::vector<std::uint32_t> visit_;
    std::uint32_t search_ = 0;
    std::vector<std::pair<float, int>> heap_;
    std::vector<int> cells_;
};
