#include "level/footprint_cover.h"

#include <algorithm>
#include <cmath>

namespace {
// An interval of one line, in world units along it; empty when lo > hi.
struct Span {
    double lo = INFINITY, hi = -INFINITY;

    bool Empty() const { return !(lo <= hi); }
    void Join(const Span& o) {
        if (o.Empty()) return;
        if (Empty()) {
            *this = o;
            return;
        }
        lo = std::min(lo, o.lo);
        hi = std::max(hi, o.hi);
    }
    Span Meet(const Span& o) const { return {std::max(lo, o.lo), std::min(hi, o.hi)}; }
};

// Where |a0 + a1 t| <= half.
Span Slab(double a0, double a1, double half) {
    if (half < 0) return {};
    if (a1 == 0) return std::fabs(a0) <= half ? Span{-INFINITY, INFINITY} : Span{};
    const double t1 = (-half - a0) / a1, t2 = (half - a0) / a1;
    return {std::min(t1, t2), std::max(t1, t2)};
}

// Where the line at `across` from the disc's centre passes within `radius` of it.
Span Chord(double along, double across, double radius) {
    if (!(radius >= 0) || std::fabs(across) > radius) return {};
    const double half = std::sqrt(radius * radius - across * across);
    return {along - half, along + half};
}

// A footprint as the cuts measure it: its turn as an exact rotation. Its float cos and sin are a
// unit vector only to within their rounding, which the caller's slack covers.
struct Shape {
    bool round = false;
    double hx = 0, hz = 0;
    double cs = 1, sn = 0;

    explicit Shape(const Footprint& f) : round(f.round), hx(f.half.x), hz(f.half.y) {
        const double n = std::hypot(static_cast<double>(f.cos), static_cast<double>(f.sin));
        if (n > 0) cs = f.cos / n, sn = f.sin / n;
    }
    /// How far the shape reaches from its centre across lines that run along world x (`rows`) or z.
    double Across(bool rows) const {
        if (round) return hx;
        return rows ? hx * std::fabs(sn) + hz * std::fabs(cs) : hx * std::fabs(cs) + hz * std::fabs(sn);
    }
};

// Where a line crosses the set of points within `grow` of the shape (grow < 0: the shape shrunk by
// -grow), in t, the distance along the line from the shape's centre. `dv` is the line's offset from
// the centre across it; `rows` says the line runs along world x.
Span Cut(const Shape& f, double grow, bool rows, double dv) {
    if (f.round) return Chord(0, dv, f.hx + grow);
    const double cs = f.cs, sn = f.sn, hx = f.hx, hz = f.hz;
    // Local x = a0 + a1 t and local z = b0 + b1 t along the line (axes as Footprint has them).
    const double a0 = rows ? -dv * sn : dv * cs, a1 = rows ? cs : -sn;
    const double b0 = rows ? dv * cs : dv * sn, b1 = rows ? sn : cs;
    auto rect = [&](double ax, double az) { return Slab(a0, a1, ax).Meet(Slab(b0, b1, az)); };
    if (grow <= 0) return rect(hx + grow, hz + grow);
    // Grown, a box is rounded at its corners: two crossed rectangles and four corner discs.
    Span s = rect(hx + grow, hz);
    s.Join(rect(hx, hz + grow));
    for (double sx : {-hx, hx})
        for (double sz : {-hz, hz}) {
            // The corner in world (x, z), from the centre: local x along (cs, -sn), local z along (sn, cs).
            const double wx = sx * cs + sz * sn, wz = -sx * sn + sz * cs;
            s.Join(rows ? Chord(wx, dv - wz, grow) : Chord(wz, dv - wx, grow));
        }
    return s;
}

// The first and last cell index whose centre (origin + (k + 0.5) * cell) lies within `s`, clamped to
// [lo, hi]; first > last when none does.
void CellsOf(const Span& s, double origin, double cell, int lo, int hi, int& first, int& last) {
    first = hi + 1, last = lo - 1;
    if (s.Empty()) return;
    const double a = std::ceil((s.lo - origin) / cell - 0.5), b = std::floor((s.hi - origin) / cell - 0.5);
    first = static_cast<int>(std::clamp(a, static_cast<double>(lo) - 1, static_cast<double>(hi) + 1));
    last = static_cast<int>(std::clamp(b, static_cast<double>(lo) - 1, static_cast<double>(hi) + 1));
}
}  // namespace

Vector2 CellGrid::CentreOf(int index) const {
    const int x = index % w, z = index / w;
    return {static_cast<float>(minX + (x + 0.5) * cell), static_cast<float>(minZ + (z + 0.5) * cell)};
}

int CellGrid::IndexOf(Vector2 p) const {
    const double x = std::floor((p.x - minX) / cell);
    const double z = std::floor((p.y - minZ) / cell);
    if (!(x >= 0 && z >= 0 && x < w && z < h)) return -1;
    return static_cast<int>(z) * w + static_cast<int>(x);
}

CoverMarker::CoverMarker(const CellGrid& grid) : grid_(grid), rows_(grid.w >= grid.h) {
    lineLength_ = rows_ ? grid.w : grid.h;
    const int lines = rows_ ? grid.h : grid.w;
    gridMagnitude_ = std::max({std::fabs(grid.minX), std::fabs(grid.minX + grid.w * grid.cell), std::fabs(grid.minZ),
                               std::fabs(grid.minZ + grid.h * grid.cell)});
    marks_.assign(grid.Count(), 0);
    runs_.assign(static_cast<std::size_t>(lines) * static_cast<std::size_t>(lineLength_ + 1), 0);
}

void CoverMarker::Mark(const Footprint& f, CoverTest test, float margin, int x0, int x1, int z0, int z1) {
    x0 = std::max(x0, 0), z0 = std::max(z0, 0);
    x1 = std::min(x1, grid_.w - 1), z1 = std::min(z1, grid_.h - 1);
    if (x0 > x1 || z0 > z1) return;
    const double grow = test == CoverTest::Near ? static_cast<double>(margin) : 0.0;
    // More than the test's single-precision error can be at these magnitudes (centres rounded to
    // float, then a handful of float operations on them): closer to the edge than this, a cell is
    // tested; further inside it is sure to pass, further outside sure to fail.
    const double size = std::max(std::fabs(static_cast<double>(f.half.x)), std::fabs(static_cast<double>(f.half.y)));
    const double slack = 1e-5 * (gridMagnitude_ + std::fabs(static_cast<double>(f.centre.x)) +
                                 std::fabs(static_cast<double>(f.centre.y)) + size + std::fabs(grow)) + 1e-6;
    const double centreAlong = rows_ ? f.centre.x : f.centre.y, centreAcross = rows_ ? f.centre.y : f.centre.x;
    const double originAlong = rows_ ? grid_.minX : grid_.minZ, originAcross = rows_ ? grid_.minZ : grid_.minX;
    const int alongLo = rows_ ? x0 : z0, alongHi = rows_ ? x1 : z1;
    const Shape shape(f);
    // Only the lines the grown shape reaches, and a line more on each side.
    const double across = shape.Across(rows_) + grow + slack;
    int lineLo, lineHi;
    CellsOf({centreAcross - across, centreAcross + across}, originAcross, grid_.cell, rows_ ? z0 : x0, rows_ ? z1 : x1, lineLo, lineHi);
    lineLo = std::max(lineLo - 1, rows_ ? z0 : x0), lineHi = std::min(lineHi + 1, rows_ ? z1 : x1);
    for (int line = lineLo; line <= lineHi; ++line) {
        const double dv = originAcross + (line + 0.5) * grid_.cell - centreAcross;
        const Span outer = Cut(shape, grow + slack, rows_, dv);
        if (outer.Empty()) continue;
        const Span inner = Cut(shape, grow - slack, rows_, dv);
        int outFirst, outLast, inFirst, inLast;
        CellsOf({outer.lo + centreAlong, outer.hi + centreAlong}, originAlong, grid_.cell, alongLo, alongHi, outFirst, outLast);
        CellsOf({inner.lo + centreAlong, inner.hi + centreAlong}, originAlong, grid_.cell, alongLo, alongHi, inFirst, inLast);
        // A cell more on each side, for the rounding of the index arithmetic itself.
        outFirst = std::max(outFirst - 1, alongLo), outLast = std::min(outLast + 1, alongHi);
        inFirst = std::max(inFirst + 1, outFirst), inLast = std::min(inLast - 1, outLast);
        if (outFirst > outLast) continue;
        const std::size_t lineStart = static_cast<std::size_t>(line) * static_cast<std::size_t>(lineLength_ + 1);
        if (inFirst <= inLast) {
            ++runs_[lineStart + static_cast<std::size_t>(inFirst)];
            --runs_[lineStart + static_cast<std::size_t>(inLast) + 1];
        }
        auto testCell = [&](int k) {
            const int index = rows_ ? line * grid_.w + k : k * grid_.w + line;
            std::uint8_t& mark = marks_[static_cast<std::size_t>(index)];
            if (mark) return;
            const Vector2 c = grid_.CentreOf(index);
            mark = test == CoverTest::Near ? f.Distance(c) < margin : f.Contains(c);
        };
        const int bandEnd = inFirst <= inLast ? inFirst - 1 : outLast;
        for (int k = outFirst; k <= bandEnd; ++k) testCell(k);
        if (inFirst <= inLast)
            for (int k = inLast + 1; k <= outLast; ++k) testCell(k);
    }
}

std::vector<std::uint8_t> CoverMarker::Take() {
    const int lines = rows_ ? grid_.h : grid_.w;
    for (int line = 0; line < lines; ++line) {
        const std::size_t lineStart = static_cast<std::size_t>(line) * static_cast<std::size_t>(lineLength_ + 1);
        std::int32_t open = 0;
        for (int k = 0; k < lineLength_; ++k) {
            open += runs_[lineStart + static_cast<std::size_t>(k)];
            if (open > 0) marks_[static_cast<std::size_t>(rows_ ? line * grid_.w + k : k * grid_.w + line)] = 1;
        }
    }
    runs_.clear();
    return std::move(marks_);
}
