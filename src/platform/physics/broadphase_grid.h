#pragma once
// Broadphase: a uniform grid of square columns over the ground plane (x, z), rebuilt from scratch
// every physics step by a counting sort into buckets that the cells tile. The game's world is flat,
// so columns lose little against cubes and need a third fewer cells. A proxy covering more than
// kMaxCellsPerProxy cells (ground, sea) is kept aside and tested against everything instead.
// The grid keeps only what it needs of each box: its extent on the ground plane.
//
// Every proxy belongs to a group (the caller's choice: the physics world groups colliders by layer
// and kind), and the caller says which groups can pair. Each bucket keeps its groups apart, so a
// proxy is only ever compared with the groups it can pair with: a school of thousands that cannot
// touch itself, crowded into a few cells, costs what its size does, not its square.
// Built with the capacity it needs, the grid allocates nothing while the scene stays the same size.
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/physics/world_shape.h"

class BroadphaseGrid {
public:
    static constexpr int kMaxCellsPerProxy = 64;
    static constexpr std::uint32_t kMaxGroups = 64;
    /// A set of groups: bit g is group g.
    using GroupMask = std::uint64_t;

    void SetCellSize(float size);
    float cellSize() const { return cellSize_; }

    /// Starts a build: slots in use, and about how many will be inserted.
    void Begin(std::uint32_t slots, std::uint32_t expected);
    /// Indexes `slot` by its box, in `group` (below kMaxGroups). Slots come in ascending order.
    void Insert(std::uint32_t slot, const Aabb& box, std::uint32_t group) {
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
        r.group = group;
        used_ |= GroupMask{1} << group;
        const std::int64_t cells = (std::int64_t(r.x1) - r.x0 + 1) * (std::int64_t(r.z1) - r.z0 + 1);
        if (cells > kMaxCellsPerProxy) {
            large_.push_back(slot);
            return;
        }
        members_.push_back(slot);
        total_ += static_cast<std::uint32_t>(cells);
    }
    /// Sorts what was inserted into the cells and finds the pairs. `pairsWith[g]` holds the groups
    /// that group g pairs with (the relation must be symmetric).
    void Finish(const GroupMask* pairsWith);
    /// Indexes the slots of the last build again, in the same groups, by new boxes.
    void Rebuild(const std::vector<Aabb>& boxes, const GroupMask* pairsWith);

    /// Whether the indexed extent of `slot` on the ground plane meets / covers that of `box`.
    bool Meets(std::uint32_t slot, const Aabb& box) const {
        const Record& r = records_[slot];
        return r.minX <= box.max.x && r.maxX >= box.min.x && r.minZ <= box.max.z && r.maxZ >= box.min.z;
    }
    bool Covers(std::uint32_t slot, const Aabb& box) const {
        const Record& r = records_[slot];
        return r.minX <= box.min.x && r.maxX >= box.max.x && r.minZ <= box.min.z && r.maxZ >= box.max.z;
    }

    /// Calls f(a, b) once for every pair of indexed slots in groups that pair whose extents meet on
    /// the ground plane (found while the grid was built).
    template <class F>
    void ForEachPair(F&& f) const {
        for (const Candidate& c : candidates_) f(c.a, c.b);
    }

    /// Calls f(slot) once for every indexed slot of `groups` whose cells meet `box`: cell by cell
    /// (x, then z), each cell's slots ascending, then the large ones. `stamps` (one per slot) and
    /// `stamp` (fresh for this query) keep a slot from coming twice.
    template <class F>
    void Query(const Aabb& box, GroupMask groups, std::vector<std::uint32_t>& stamps, std::uint32_t stamp, F&& f) const;

private:
    struct Record {
        std::int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells
        float minX = 0, maxX = 0, minZ = 0, maxZ = 0;   // extent
        std::uint32_t group = 0;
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
    // A bucket holds one run of entries per group, side by side.
    std::uint32_t Run(std::uint32_t bucket, std::uint32_t group) const { return bucket * groups_ + group; }

    float cellSize_ = 3.0f;
    float inverseCell_ = 1.0f / 3.0f;
    std::uint32_t expected_ = 0;
    std::uint32_t total_ = 0;
    std::uint32_t groups_ = 1;  // groups a bucket has runs for: up to the highest one in use
    GroupMask used_ = 0;
    std::uint32_t xMask_ = 0, zMask_ = 0, zBits_ = 0;
    std::vector<Record> records_;        // per slot
    std::vector<std::uint32_t> members_; // indexed slots in the grid, in slot order
    std::vector<std::uint32_t> large_;   // indexed slots kept aside, in slot order
    std::vector<std::uint32_t> again_;   // the slots a rebuild indexes
    std::vector<Entry> entries_;         // grouped by run
    std::vector<std::uint32_t> runStart_;  // run k holds entries_[runStart_[k] .. runStart_[k+1])
    std::vector<std::uint32_t> cursor_;
    std::vector<Candidate> candidates_;
};

template <class F>
void BroadphaseGrid::Query(const Aabb& box, GroupMask groups, std::vector<std::uint32_t>& stamps, std::uint32_t stamp,
                           F&& f) const {
    groups &= used_;
    const std::int32_t x0 = Cell(box.min.x), z0 = Cell(box.min.z), x1 = Cell(box.max.x), z1 = Cell(box.max.z);
    const std::int64_t cells = (std::int64_t(x1) - x0 + 1) * (std::int64_t(z1) - z0 + 1);
    if (cells > static_cast<std::int64_t>(members_.size())) {
        for (std::uint32_t m : members_)
            if ((groups >> records_[m].group) & 1) f(m);
    } else if (!entries_.empty() && groups) {
        auto visit = [&](const Entry& e, std::int32_t x, std::int32_t z) {
            if (e.x != x || e.z != z || stamps[e.slot] == stamp) return;
            stamps[e.slot] = stamp;
            f(e.slot);
        };
        std::uint32_t at[kMaxGroups], end[kMaxGroups];
        for (std::int32_t x = x0; x <= x1; ++x)
            for (std::int32_t z = z0; z <= z1; ++z) {
                const std::uint32_t b = Bucket(x, z);
                std::uint32_t runs = 0;
                for (GroupMask m = groups; m; m &= m - 1) {
                    const std::uint32_t k = Run(b, static_cast<std::uint32_t>(std::countr_zero(m)));
                    if (runStart_[k] == runStart_[k + 1]) continue;
                    at[runs] = runStart_[k];
                    end[runs++] = runStart_[k + 1];
                }
                if (runs == 1) {
                    for (std::uint32_t i = at[0]; i < end[0]; ++i) visit(entries_[i], x, z);
                    continue;
                }
                // Several groups here: merged, so the cell's slots still come ascending.
                while (runs > 0) {
                    std::uint32_t first = 0;
                    for (std::uint32_t r = 1; r < runs; ++r)
                        if (entries_[at[r]].slot < entries_[at[first]].slot) first = r;
                    visit(entries_[at[first]++], x, z);
                    if (at[first] == end[first]) {
                        at[first] = at[--runs];
                        end[first] = end[runs];
                    }
                }
            }
    }
    for (std::uint32_t l : large_)
        if ((groups >> records_[l].group) & 1) f(l);
}
