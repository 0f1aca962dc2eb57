#pragma once
// Broadphase: a uniform grid of square columns over the ground plane (x, z), rebuilt from scratch
// every physics step by a counting sort into buckets that the cells tile. The game's world is flat, so columns
// lose little against cubes and need a third fewer cells. A proxy covering more than
// kMaxCellsPerProxy cells (ground, sea) is kept aside and tested against everything instead.
// Built with the capacity it needs, the grid allocates nothing while the scene stays the same size.
#include <cstdint>
#include <vector>

#include "platform/physics/world_shape.h"

class BroadphaseGrid {
public:
    static constexpr int kMaxCellsPerProxy = 64;

    void SetCellSize(float size);
    float cellSize() const { return cellSize_; }

    /// Indexes every slot whose `alive` entry is set, by its box.
    void Build(const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& alive);
    /// The same in three parts, so the caller can insert while it computes the boxes:
    /// Begin (slots in use, about how many will be inserted), Insert each, Finish with all boxes.
    void Begin(std::uint32_t slots, std::uint32_t expected);
    void Insert(std::uint32_t slot, const Aabb& box) {
        const Range r = RangeOf(box);
        ranges_[slot] = r;
        const std::int64_t cells = (std::int64_t(r.x1) - r.x0 + 1) * (std::int64_t(r.z1) - r.z0 + 1);
        if (cells > kMaxCellsPerProxy) {
            large_.push_back(slot);
            return;
        }
        members_.push_back(slot);
        total_ += static_cast<std::uint32_t>(cells);
        for (std::int32_t x = r.x0; x <= r.x1; ++x)
            for (std::int32_t z = r.z0; z <= r.z1; ++z) ++bucketStart_[Bucket(x, z) + 1];
    }
    void Finish(const std::vector<Aabb>& boxes);
    /// How many slots the last build saw; slots at or above it were not indexed.
    std::uint32_t builtSlots() const { return builtSlots_; }

    /// Calls f(a, b) once for every pair of indexed slots whose cells meet (boxes may still miss).
    /// Boxes of kept-aside slots are tested against everyone, so `boxes` must be the built ones.
    template <class F>
    void ForEachPair(const std::vector<Aabb>& boxes, F&& f) const;

    /// Calls f(slot) once for every indexed slot whose cells meet `box`. `stamps` (one per slot) and
    /// `stamp` (fresh for this query) keep a slot from coming twice.
    template <class F>
    void Query(const Aabb& box, std::vector<std::uint32_t>& stamps, std::uint32_t stamp, F&& f) const;

private:
    struct Range {
        std::int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    };
    struct Entry {
        std::uint32_t slot;
        std::int32_t x, z;
        float x0, x1, z0, z1;  // the box on the ground plane, to reject most pairs without leaving this array
    };
    std::int32_t Cell(float v) const {
        // Cells far beyond any playable area share the edge cell; NaN lands there too, harmlessly.
        constexpr float kLimit = 1.0e6f;
        const float c = v * inverseCell_;
        if (!(c > -kLimit)) return -static_cast<std::int32_t>(kLimit);
        if (!(c < kLimit)) return static_cast<std::int32_t>(kLimit);
        // Floor without the library call: truncation rounds negatives up.
        const std::int32_t i = static_cast<std::int32_t>(c);
        return static_cast<float>(i) > c ? i - 1 : i;
    }
    Range RangeOf(const Aabb& b) const {
        Range r{Cell(b.min.x), Cell(b.min.z), Cell(b.max.x), Cell(b.max.z)};
        if (r.x1 < r.x0) r.x1 = r.x0;
        if (r.z1 < r.z0) r.z1 = r.z0;
        return r;
    }
    // Cells tile the table: x and z modulo its sides. Neighbouring cells never share a bucket;
    // two cells do only when a whole table side apart.
    std::uint32_t Bucket(std::int32_t x, std::int32_t z) const {
        return ((static_cast<std::uint32_t>(x) & xMask_) << zBits_) | (static_cast<std::uint32_t>(z) & zMask_);
    }

    float cellSize_ = 3.0f;
    float inverseCell_ = 1.0f / 3.0f;
    std::uint32_t builtSlots_ = 0;
    std::uint32_t total_ = 0;
    std::uint32_t bucketMask_ = 0;
    std::uint32_t xMask_ = 0, zMask_ = 0, zBits_ = 0;
    std::vector<Range> ranges_;          // per slot
    std::vector<std::uint32_t> members_; // indexed slots in the grid, in slot order
    std::vector<std::uint32_t> large_;   // indexed slots kept aside
    std::vector<Entry> entries_;         // grouped by bucket
    std::vector<std::uint32_t> bucketStart_;  // bucket b holds entries_[bucketStart_[b] .. bucketStart_[b+1])
    std::vector<std::uint32_t> cursor_;
};

template <class F>
void BroadphaseGrid::ForEachPair(const std::vector<Aabb>& boxes, F&& f) const {
    const std::uint32_t buckets = bucketMask_ + 1;
    if (!entries_.empty()) {
        std::uint32_t end = bucketStart_[0];
        for (std::uint32_t b = 0; b < buckets; ++b) {
            const std::uint32_t begin = end;
            end = bucketStart_[b + 1];
            for (std::uint32_t i = begin; i + 1 < end; ++i) {
                const Entry& ei = entries_[i];
                const Range& ri = ranges_[ei.slot];
                for (std::uint32_t j = i + 1; j < end; ++j) {
                    const Entry& ej = entries_[j];
                    // Same cell (a bucket may hold several) and boxes meeting on the ground plane,
                    // tested without branches: almost every candidate fails here.
                    const bool meet = (ej.x == ei.x) & (ej.z == ei.z) & (ei.x0 <= ej.x1) & (ej.x0 <= ei.x1) &
                                      (ei.z0 <= ej.z1) & (ej.z0 <= ei.z1);
                    if (!meet) continue;
                    const Range& rj = ranges_[ej.slot];
                    // A pair sharing several cells is reported from the one at the low corner of their overlap.
                    if (ei.x != (ri.x0 > rj.x0 ? ri.x0 : rj.x0) || ei.z != (ri.z0 > rj.z0 ? ri.z0 : rj.z0)) continue;
                    f(ei.slot, ej.slot);
                }
            }
        }
    }
    for (size_t i = 0; i < large_.size(); ++i) {
        const Aabb& l = boxes[large_[i]];
        for (std::uint32_t m : members_)
            if (l.Overlaps(boxes[m])) f(large_[i], m);
        for (size_t j = i + 1; j < large_.size(); ++j) f(large_[i], large_[j]);
    }
}

template <class F>
void BroadphaseGrid::Query(const Aabb& box, std::vector<std::uint32_t>& stamps, std::uint32_t stamp, F&& f) const {
    Range r = RangeOf(box);
    const std::int64_t cells = (std::int64_t(r.x1) - r.x0 + 1) * (std::int64_t(r.z1) - r.z0 + 1);
    if (cells > static_cast<std::int64_t>(members_.size())) {
        for (std::uint32_t m : members_) f(m);
    } else if (!entries_.empty()) {
        for (std::int32_t x = r.x0; x <= r.x1; ++x)
            for (std::int32_t z = r.z0; z <= r.z1; ++z) {
                const std::uint32_t b = Bucket(x, z);
                for (std::uint32_t i = bucketStart_[b]; i < bucketStart_[b + 1]; ++i) {
                    const Entry& e = entries_[i];
                    if (e.x != x || e.z != z || stamps[e.slot] == stamp) continue;
                    stamps[e.slot] = stamp;
                    f(e.slot);
                }
            }
    }
    for (std::uint32_t l : large_) f(l);
}
