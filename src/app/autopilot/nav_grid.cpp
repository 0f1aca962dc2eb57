#include "app/autopilot/nav_grid.h"

#include <algorithm>
#include <cmath>

namespace {
// The most cells a grid has. A level wider than that at the asked cell size gets coarser cells
// instead of a grid that would not fit in memory.
constexpr double kMaxCells = 1 << 18;
// Cell coordinates of points off the grid are clamped to this, far enough out that every such
// point stays off it, so that no distance overflows an int.
constexpr float kFarCell = 1 << 24;

double Span(float lo, float hi) {
    const double span = static_cast<double>(hi) - lo;
    return std::isfinite(span) && span > 0 ? span : 0.0;
}
}  // namespace

void NavGrid::Build(Vector2 min, Vector2 max, float cell, const std::function<bool(Vector2)>& open) {
    min_ = std::isfinite(min.x) && std::isfinite(min.y) ? min : Vector2{};
    cell_ = cell > 0 ? cell : 1;
    const double spanX = Span(min.x, max.x), spanZ = Span(min.y, max.y);
    auto cellsAlong = [&](double span) { return std::max(1.0, std::ceil(span / cell_)); };
    while (cellsAlong(spanX) * cellsAlong(spanZ) > kMaxCells) cell_ *= 2;
    w_ = static_cast<int>(cellsAlong(spanX));
    h_ = static_cast<int>(cellsAlong(spanZ));
    const size_t n = static_cast<size_t>(w_) * static_cast<size_t>(h_);
    open_.assign(n, 0);
    for (int i = 0; i < static_cast<int>(n); ++i) open_[static_cast<size_t>(i)] = open(CentreOf(i)) ? 1 : 0;
    LabelRegions();
    cost_.assign(n, 0.0f);
    from_.assign(n, -1);
    visit_.assign(n, 0);
    search_ = 0;
    heap_.clear();
    heap_.reserve(n * 8);  // a cell is pushed once per improvement, at most once per neighbour
    cells_.clear();
    cells_.reserve(n);
}

// Paths never cut a corner, so two cells meet through a side: a flood over the four sides finds
// every cell a path can reach.
void NavGrid::LabelRegions() {
    region_.assign(open_.size(), -1);
    std::vector<int> frontier;
    int next = 0;
    for (int start = 0; start < static_cast<int>(open_.size()); ++start) {
        if (!open_[static_cast<size_t>(start)] || region_[static_cast<size_t>(start)] >= 0) continue;
        region_[static_cast<size_t>(start)] = next;
        frontier.assign(1, start);
        while (!frontier.empty()) {
            const int i = frontier.back();
            frontier.pop_back();
            const int x = i % w_, z = i / w_;
            const int sides[4][2] = {{x + 1, z}, {x - 1, z}, {x, z + 1}, {x, z - 1}};
            for (const auto& s : sides) {
                if (!OpenCell(s[0], s[1])) continue;
                const size_t j = static_cast<size_t>(s[1] * w_ + s[0]);
                if (region_[j] < 0) region_[j] = next, frontier.push_back(static_cast<int>(j));
            }
        }
        ++next;
    }
}

bool NavGrid::Connected(Vector2 a, Vector2 b) const {
    const int i = IndexOf(NearestOpen(a, kConnectedReach)), j = IndexOf(NearestOpen(b, kConnectedReach));
    return i >= 0 && j >= 0 && open_[static_cast<size_t>(i)] && open_[static_cast<size_t>(j)] &&
           region_[static_cast<size_t>(i)] == region_[static_cast<size_t>(j)];
}

int NavGrid::CellOf(float offset) const {
    const float c = std::floor(offset / cell_);
    if (!(c > -kFarCell)) return static_cast<int>(-kFarCell);  // NaN too
    return static_cast<int>(std::min(c, kFarCell));
}

int NavGrid::IndexOf(Vector2 p) const {
    const int x = CellOf(p.x - min_.x), z = CellOf(p.y - min_.y);
    if (x < 0 || z < 0 || x >= w_ || z >= h_) return -1;
    return z * w_ + x;
}

Vector2 NavGrid::CentreOf(int index) const {
    const int x = index % w_, z = index / w_;
    return {min_.x + (static_cast<float>(x) + 0.5f) * cell_, min_.y + (static_cast<float>(z) + 0.5f) * cell_};
}

bool NavGrid::IsOpen(Vector2 p) const {
    const int i = IndexOf(p);
    return i >= 0 && open_[static_cast<size_t>(i)];
}

bool NavGrid::StraightRunIsOpen(Vector2 a, Vector2 b) const {
    // Every cell the segment touches (a grid walk), and at a crossing through a cell corner both
    // cells beside it, so that no run slips diagonally between two blocked cells.
    const float ax = (a.x - min_.x) / cell_, az = (a.y - min_.y) / cell_;
    const float bx = (b.x - min_.x) / cell_, bz = (b.y - min_.y) / cell_;
    int x = CellOf(a.x - min_.x), z = CellOf(a.y - min_.y);
    const int endX = CellOf(b.x - min_.x), endZ = CellOf(b.y - min_.y);
    if (!OpenCell(x, z)) return false;
    const float dx = bx - ax, dz = bz - az;
    const int stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
    const float inf = 1e30f;
    const float deltaX = dx != 0 ? std::fabs(1.0f / dx) : inf, deltaZ = dz != 0 ? std::fabs(1.0f / dz) : inf;
    float nextX = dx != 0 ? (stepX > 0 ? (std::floor(ax) + 1 - ax) : (ax - std::floor(ax))) * deltaX : inf;
    float nextZ = dz != 0 ? (stepZ > 0 ? (std::floor(az) + 1 - az) : (az - std::floor(az))) * deltaZ : inf;
    for (int guard = 0; (x != endX || z != endZ) && guard < 4 * (w_ + h_); ++guard) {
        if (std::min(nextX, nextZ) > 1.0f) break;  // no boundary left before b (rounding)
        if (std::fabs(nextX - nextZ) < 1e-6f) {  // through a corner
            if (!OpenCell(x + stepX, z) || !OpenCell(x, z + stepZ)) return false;
            x += stepX, z += stepZ;
            nextX += deltaX, nextZ += deltaZ;
        } else if (nextX < nextZ) {
            x += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            nextZ += deltaZ;
        }
        if (!OpenCell(x, z)) return false;
    }
    return true;
}

Vector2 NavGrid::NearestOpen(Vector2 p, int maxRings) const {
    if (IsOpen(p)) return p;
    const int cx = CellOf(p.x - min_.x), cz = CellOf(p.y - min_.y);
    for (int ring = 1; ring <= maxRings; ++ring) {
        float best = -1;
        Vector2 bestPoint = p;
        for (int z = cz - ring; z <= cz + ring; ++z)
            for (int x = cx - ring; x <= cx + ring; ++x) {
                if (std::max(std::abs(x - cx), std::abs(z - cz)) != ring || !OpenCell(x, z)) continue;
                const Vector2 c = CentreOf(z * w_ + x);
                const float d = (c - p).sqrMagnitude();
                if (best < 0 || d < best) best = d, bestPoint = c;
            }
        if (best >= 0) return bestPoint;
    }
    return p;
}

bool NavGrid::FindPath(Vector2 from, Vector2 to, std::vector<Vector2>& out) {
    out.clear();
    if (open_.empty()) return false;
    const Vector2 goalPoint = NearestOpen(to);
    const int start = IndexOf(NearestOpen(from)), goal = IndexOf(goalPoint);
    if (start < 0 || goal < 0 || !open_[static_cast<size_t>(start)] || !open_[static_cast<size_t>(goal)]) return false;

    // A* with the octile distance; ties broken by cell index through the heap's pair order, so the
    // same query always gives the same path.
    if (++search_ == 0) {
        std::fill(visit_.begin(), visit_.end(), 0u);
        search_ = 1;
    }
    const int gx = goal % w_, gz = goal / w_;
    auto heuristic = [&](int i) {
        const float dx = static_cast<float>(std::abs(i % w_ - gx)), dz = static_cast<float>(std::abs(i / w_ - gz));
        return std::max(dx, dz) + (1.41421356f - 1.0f) * std::min(dx, dz);
    };
    auto greater = [](const std::pair<float, int>& a, const std::pair<float, int>& b) { return a > b; };
    heap_.clear();
    visit_[static_cast<size_t>(start)] = search_;
    cost_[static_cast<size_t>(start)] = 0;
    from_[static_cast<size_t>(start)] = -1;
    heap_.push_back({heuristic(start), start});
    bool found = false;
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), greater);
        const auto [f, i] = heap_.back();
        heap_.pop_back();
        if (i == goal) {
            found = true;
            break;
        }
        const float g = cost_[static_cast<size_t>(i)];
        if (f - heuristic(i) > g + 1e-4f) continue;  // a stale entry
        const int x = i % w_, z = i / w_;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dz == 0) || !OpenCell(x + dx, z + dz)) continue;
                if (dx != 0 && dz != 0 && (!OpenCell(x + dx, z) || !OpenCell(x, z + dz))) continue;  // no corner cutting
                const int j = (z + dz) * w_ + x + dx;
                const float step = (dx != 0 && dz != 0) ? 1.41421356f : 1.0f;
                const size_t sj = static_cast<size_t>(j);
                if (visit_[sj] == search_ && cost_[sj] <= g + step) continue;
                visit_[sj] = search_;
                cost_[sj] = g + step;
                from_[sj] = i;
                heap_.push_back({g + step + heuristic(j), j});
                std::push_heap(heap_.begin(), heap_.end(), greater);
            }
    }
    if (!found) return false;

    cells_.clear();
    for (int i = goal; i != -1; i = from_[static_cast<size_t>(i)]) cells_.push_back(i);
    std::reverse(cells_.begin(), cells_.end());
    // Keep the corners: the cells where the direction of travel changes.
    for (size_t k = 1; k + 1 < cells_.size(); ++k) {
        const int a = cells_[k - 1], b = cells_[k], c = cells_[k + 1];
        if (b - a != c - b) out.push_back(CentreOf(b));
    }
    out.push_back(goalPoint);
    return true;
}
