#pragma once
// Broadphase: a uniform grid of square columns over the ground plane (x, z), rebuilt from scratch
// every physics step by a counting sort into buckets that the cells tile. The game's world is flat,
// so columns lose little against cubes and need a third fewer cells. A proxy covering more than
// kMaxCellsPerProxy cells (ground, sea) is kept aside and tested against everything instead.
// The grid keeps only what it needs of each box: its extent on the ground plane.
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
    /// Begin (slots in use, about how many will be inserted), Insert each, Finish.
    void Begin(std::uint32_t slots, std::uint32_t expected);
    void Insert(std::uint32_t slot, const Aabb& box) {
        Record& r = records_[slot];
        r.x0 = Cell(box.min.x);
        r.z0 = Cell(box.min.z);
        r.x1 = Cell(box.max.x);
        r.z1 = Cell(box.max.z);
        if (r.x1 < r.x0) r.x1 = r.x0;
        if (r.z1 < r.z0) r.z1 = r.z0;
        r.minX = box.min.x;
        r.maxX = box.max.x;
        r.minZ = box.min.z;
        r.maxZ = box.max.z;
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
    void Finish();

    /// Whether the indexed extent of `slot` on the ground plane meets / covers that of `box`.
    bool Meets(std::uint32_t slot, const Aabb& box) const {
        const Record& r = records_[slot];
        return r.minX <= box.max.x && r.maxX >= box.min.x && r.minZ <= box.max.z && r.maxZ >= box.min.z;
    }
    bool Covers(std::uint32_t slot, const Aabb& box) const {
        const Record& r = records_[slot];
        return r.minX <= box.min.x && r.maxX >= box.max.x && r.minZ <= box.min.z && r.maxZ >= box.max.z;
    }

    /// Calls f(a, b) once for every pair of indexed slots whose extents meet on the ground plane
    /// (found while the grid was built).
    template <class F>
    void ForEachPair(F&& f) const {
        for (const Candidate& c : candidates_) f(c.a, c.b);
    }

    /// Calls f(slot) once for every indexed slot whose cells meet `box`. `stamps` (one per slot) and
    /// `stamp` (fresh for this query) keep a slot from coming twice.
    template <class F>
    void Query(const Aabb& box, std::vector<std::uint32_t>& stamps, std::uint32_t stamp, F&& f) const;

private:
    struct Record {
        std::int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells
        float minX = 0, maxX = 0, minZ = 0, maxZ = 0;   // extent
    };
    struct Entry {
        std::uint32_t slot;
        std::int32_t x, z;
        float x0, x1, z0, z1;  // the extent again, to reject most pairs without leaving this array
    };
    struct Candidate {
        std::uint32_t a, b;
    };
    std::int32_t Cell(float v) const {
        // Cells far beyond any playable area share the edge cell; NaN lands there too, harmlessly.
        constexpr float kLimit = 1.0e6f;
        float c = v * inverseCell_;
        c = c > -kLimit ? c : -kLimit;  // written so that NaN takes the limit
        c = c < kLimit ? c : kLimit;
        // Floor without the library call: truncation rounds negatives up.
        const std::int32_t i = static_cast<std::int32_t>(c);
        return i - static_cast<std::int32_t>(static_cast<float>(i) > c);
    }
    // Cells tile the table: x and z modulo its sides. Neighbouring cells never share a bucket;
    // two cells do only when a whole table side apart.
    std::uint32_t Bucket(std::int32_t x, std::int32_t z) const {
        return ((static_cast<std::uint32_t>(x) & xMask_) << zBits_) | (static_cast<std::uint32_t>(z) & zMask_);
    }

    float cellSize_ = 3.0f;
    float inverseCell_ = 1.0f / 3.0f;
    std::uint32_t total_ = 0;
    std::uint32_t bucketMask_ = 0;
    std::uint32_t xMask_ = 0, zMask_ = 0, zBits_ = 0;
    std::vector<Record> records_;        // per slot
    std::vector<std::uint32_t> members_; // indexed slots in the grid, in slot order
    std::vector<std::uint32_t> large_;   // indexed slots kept aside
    std::vector<Entry> entries_;         // grouped by bucket
    std::vector<std::uint32_t> bucketStart_;  // bucket b holds entries_[bucketStart_[b] .. bucketStart_[b+1])
    std::vector<std::uint32_t> cursor_;
    std::vector<Candidate> candidates_;
};

template <class F>
void BroadphaseGrid::Query(const Aabb& box, std::vector<std::uint32_t>& stamps, std::uint32_t stamp, F&& f) const {
    const std::int32_t x0 = Cell(box.min.x), z0 = Cell(box.min.z), x1 = Cell(box.max.x), z1 = Cell(box.max.z);
    const std::int64_t cells = (std::int64_t(x1) - x0 + 1) * (std::int64_t(z1) - z0 + 1);
    if (cells > static_cast<std::int64_t>(members_.size())) {
        for (std::uint32_t m : members_) f(m);
    } else if (!entries_.empty()) {
        for (std::int32_t x = x0; x <= x1; ++x)
            for (std::int32_t z = z0; z <= z1; ++z) {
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
