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
    cell_ = cell;
    minX_ = b.minX - margin;
    minZ_ = b.minZ - margin;
    w_ = static_cast<int>(std::clamp(std::ceil(spanX / cell), 1.0, static_cast<double>(kMaxCells)));
    h_ = static_cast<int>(std::clamp(std::ceil(spanZ / cell), 1.0, static_cast<double>(kMaxCells / w_)));
    const size_t cells = static_cast<size_t>(w_) * static_cast<size_t>(h_);
    blocked_.assign(cells, 0);
    reached_.assign(cells, 0);

    // A cell is closed when a solid at the body's heights lies closer to its centre than the
    // body's radius: walls grow by the radius, so the fill passes only gaps the body fits through.
    for (const LevelSolid& s : solids) {
        if (!s.SpansHeights(body.bottom, body.top)) continue;
        const double r = static_cast<double>(s.footprint.Reach()) + body.radius;
        const Vector2 c = s.footprint.centre;
        const int x0 = Clamped((c.x - r - minX_) / cell, w_), x1 = Clamped((c.x + r - minX_) / cell, w_);
        const int z0 = Clamped((c.y - r - minZ_) / cell, h_), z1 = Clamped((c.y + r - minZ_) / cell, h_);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const int i = z * w_ + x;
                if (s.footprint.Distance(CentreOf(i)) < body.radius) blocked_[static_cast<size_t>(i)] = 1;
            }
    }

    const int start = IndexOf(body.start);
    if (start < 0 || blocked_[static_cast<size_t>(start)]) return;
    order_.reserve(cells / 4);
    order_.push_back(start);
    reached_[static_cast<size_t>(start)] = 1;
    for (size_t next = 0; next < order_.size(); ++next) {
        const int i = order_[next], x = i % w_, z = i / w_;
        const int neighbours[4][2] = {{x + 1, z}, {x - 1, z}, {x, z + 1}, {x, z - 1}};
        for (const auto& n : neighbours) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= w_ || n[1] >= h_) continue;
            const size_t j = static_cast<size_t>(n[1] * w_ + n[0]);
            if (blocked_[j] || reached_[j]) continue;
            reached_[j] = 1;
            order_.push_back(static_cast<int>(j));
        }
    }
}

Vector2 ReachMap::CentreOf(int index) const {
    const int x = index % w_, z = index / w_;
    return {static_cast<float>(minX_ + (x + 0.5) * cell_), static_cast<float>(minZ_ + (z + 0.5) * cell_)};
}

int ReachMap::IndexOf(Vector2 p) const {
    const double x = std::floor((p.x - minX_) / cell_);
    const double z = std::floor((p.y - minZ_) / cell_);
    if (!(x >= 0 && z >= 0 && x < w_ && z < h_)) return -1;
    return static_cast<int>(z) * w_ + static_cast<int>(x);
}

bool ReachMap::Reaches(Vector2 p) const {
    const int i = IndexOf(p);
    return i >= 0 && reached_[static_cast<size_t>(i)];
}
