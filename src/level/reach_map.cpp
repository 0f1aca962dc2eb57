#include "level/reach_map.h"

#include <algorithm>
#include <cmath>

namespace {
// Bounds are summed in double: a level's numbers may be as large as a float holds.
struct Bounds {
    double minX, minZ, maxX, maxZ;
    void Grow(const Footprint& f) {
        const double r = std::hypot(static_cast<double>(f.half.x), static_cast<double>(f.half.y));
        minX = std::min(minX, f.centre.x - r), minZ = std::min(minZ, f.centre.y - r);
        maxX = std::max(maxX, f.centre.x + r), maxZ = std::max(maxZ, f.centre.y + r);
    }
};

// The cell index of coordinate v along an axis of n cells, clamped to the map.
int Clamped(double v, int n) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(n - 1)));
}
}  // namespace

ReachMap::ReachMap(const LevelData& level, const std::vector<LevelSolid>& solids, const Body& body) {
    // The land and the water, and a margin of cells that are neither, so that a body that gets
    // off them is always caught on a cell of its own.
    Bounds b{body.start.x, body.start.y, body.start.x, body.start.y};
    for (const LandAreaData& a : level.land) b.Grow(FootprintOf(a));
    for (const WaterAreaData& w : level.water) b.Grow(FootprintOf(w));
    const double margin = body.radius + 1.0;
    const double spanX = b.maxX - b.minX + 2 * margin, spanZ = b.maxZ - b.minZ + 2 * margin;
    const double cell = std::max<double>(kCell, std::sqrt(spanX * spanZ / kMaxCells) * 1.01);
    grid_.cell = cell;
    grid_.minX = b.minX - margin;
    grid_.minZ = b.minZ - margin;
    grid_.w = static_cast<int>(std::clamp(std::ceil(spanX / cell), 1.0, static_cast<double>(kMaxCells)));
    grid_.h = static_cast<int>(std::clamp(std::ceil(spanZ / cell), 1.0, static_cast<double>(kMaxCells / grid_.w)));
    const size_t cells = grid_.Count();

    // A cell is closed when a solid at the body's heights lies closer to its centre than the
    // body's radius: walls grow by the radius, so the fill passes only gaps the body fits through.
    // Only cells within the solid's reach round its centre are asked.
    CoverMarker closed(grid_);
    for (const LevelSolid& s : solids) {
        if (!s.SpansHeights(body.bottom, body.top)) continue;
        const double r = static_cast<double>(s.footprint.Reach()) + body.radius;
        const Vector2 c = s.footprint.centre;
        const int x0 = Clamped((c.x - r - grid_.minX) / cell, grid_.w), x1 = Clamped((c.x + r - grid_.minX) / cell, grid_.w);
        const int z0 = Clamped((c.y - r - grid_.minZ) / cell, grid_.h), z1 = Clamped((c.y + r - grid_.minZ) / cell, grid_.h);
        closed.Mark(s.footprint, CoverTest::Near, body.radius, x0, x1, z0, z1);
    }
    blocked_ = closed.Take();
    reached_.assign(cells, 0);

    const int start = grid_.IndexOf(body.start);
    if (start < 0 || blocked_[static_cast<size_t>(start)]) return;
    order_.reserve(cells / 4);
    order_.push_back(start);
    reached_[static_cast<size_t>(start)] = 1;
    const int w = grid_.w, h = grid_.h;
    for (size_t next = 0; next < order_.size(); ++next) {
        const int i = order_[next], x = i % w, z = i / w;
        const int neighbours[4][2] = {{x + 1, z}, {x - 1, z}, {x, z + 1}, {x, z - 1}};
        for (const auto& n : neighbours) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
            const size_t j = static_cast<size_t>(n[1] * w + n[0]);
            if (blocked_[j] || reached_[j]) continue;
            reached_[j] = 1;
            order_.push_back(static_cast<int>(j));
        }
    }
}

bool ReachMap::Reaches(Vector2 p) const {
    const int i = grid_.IndexOf(p);
    return i >= 0 && reached_[static_cast<size_t>(i)];
}

std::optional<Vector2> ReachMap::FirstReachedOutside(const std::vector<Footprint>& inside, const std::vector<Footprint>& outside) const {
    if (order_.empty()) return std::nullopt;
    auto cover = [&](const std::vector<Footprint>& areas) {
        CoverMarker marker(grid_);
        for (const Footprint& f : areas) marker.Mark(f, CoverTest::Inside, 0.0f);
        return marker.Take();
    };
    const std::vector<std::uint8_t> in = cover(inside), out = cover(outside);
    for (int i : order_)
        if (!in[static_cast<size_t>(i)] || out[static_cast<size_t>(i)]) return grid_.CentreOf(i);
    return std::nullopt;
}
