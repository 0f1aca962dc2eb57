#include "platform/physics/broadphase_grid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

void BroadphaseGrid::SetCellSize(float size) {
    if (!(size > 1e-3f) || !std::isfinite(size)) return;
    cellSize_ = size;
    inverseCell_ = 1.0f / size;
}

void BroadphaseGrid::Begin(std::uint32_t slots, std::uint32_t expected) {
    if (records_.size() < slots) records_.resize(slots);
    members_.clear();
    large_.clear();
    total_ = 0;
    used_ = 0;
    expected_ = expected;
}

void BroadphaseGrid::Finish(const GroupMask* pairsWith) {
    groups_ = used_ ? static_cast<std::uint32_t>(kMaxGroups - std::countl_zero(used_)) : 1;
    // Cells tile the table, so its size only decides how far apart two cells must be to share a
    // bucket; about a run per proxy keeps that beyond the playable area (at 10,000 proxies in one
    // group and 3-unit cells the table tiles 384 units square).
    std::uint32_t bits = 6;
    while ((std::uint64_t{1} << bits) * groups_ < expected_ && bits < 24) ++bits;
    zBits_ = bits / 2;
    zMask_ = (1u << zBits_) - 1;
    xMask_ = (1u << (bits - zBits_)) - 1;
    const std::uint32_t runs = (1u << bits) * groups_;
    runStart_.assign(runs + 1, 0);
    for (std::uint32_t s : members_) {
        const Record& r = records_[s];
        for (std::int32_t x = r.x0; x <= r.x1; ++x)
            for (std::int32_t z = r.z0; z <= r.z1; ++z) ++runStart_[Run(Bucket(x, z), r.group) + 1];
    }
    for (std::uint32_t k = 0; k < runs; ++k) runStart_[k + 1] += runStart_[k];
    if (entries_.capacity() < total_) entries_.reserve(total_ + total_ / 2 + 64);
    entries_.resize(total_);
    candidates_.clear();
    // Scatter in slot order, so every run lists its slots ascending: the build is deterministic.
    // Each entry meets the ones already in its bucket's runs of the groups it pairs with as it
    // lands, while they are still at hand.
    cursor_.assign(runStart_.begin(), runStart_.end() - 1);
    for (std::uint32_t s : members_) {
        const Record& r = records_[s];
        const GroupMask partners = pairsWith[r.group] & used_;
        for (std::int32_t x = r.x0; x <= r.x1; ++x)
            for (std::int32_t z = r.z0; z <= r.z1; ++z) {
                const std::uint32_t b = Bucket(x, z);
                for (GroupMask m = partners; m; m &= m - 1) {
                    const std::uint32_t k = Run(b, static_cast<std::uint32_t>(std::countr_zero(m)));
                    for (std::uint32_t j = runStart_[k], placed = cursor_[k]; j < placed; ++j) {
                        const Entry& e = entries_[j];
                        // Same cell (a bucket may hold several) and extents meeting, tested without
                        // branches: almost every candidate fails here.
                        const bool meet = (e.x == x) & (e.z == z) & (r.minX <= e.x1) & (e.x0 <= r.maxX) &
                                          (r.minZ <= e.z1) & (e.z0 <= r.maxZ);
                        if (!meet) continue;
                        const Record& o = records_[e.slot];
                        // A pair sharing several cells is reported from the one at the low corner of their overlap.
                        if (x != (o.x0 > r.x0 ? o.x0 : r.x0) || z != (o.z0 > r.z0 ? o.z0 : r.z0)) continue;
                        candidates_.push_back({e.slot, s});
                    }
                }
                entries_[cursor_[Run(b, r.group)]++] = {s, x, z, r.minX, r.maxX, r.minZ, r.maxZ};
            }
    }
    for (size_t i = 0; i < large_.size(); ++i) {
        const Record& l = records_[large_[i]];
        const GroupMask partners = pairsWith[l.group];
        for (std::uint32_t m : members_) {
            const Record& r = records_[m];
            if (((partners >> r.group) & 1) && l.minX <= r.maxX && l.maxX >= r.minX && l.minZ <= r.maxZ &&
                l.maxZ >= r.minZ)
                candidates_.push_back({large_[i], m});
        }
        for (size_t j = i + 1; j < large_.size(); ++j)
            if ((partners >> records_[large_[j]].group) & 1) candidates_.push_back({large_[i], large_[j]});
    }
}

void BroadphaseGrid::Rebuild(const std::vector<Aabb>& boxes, const GroupMask* pairsWith) {
    again_.clear();
    std::merge(members_.begin(), members_.end(), large_.begin(), large_.end(), std::back_inserter(again_));
    Begin(static_cast<std::uint32_t>(records_.size()), expected_);
    for (std::uint32_t s : again_) Insert(s, boxes[s], records_[s].group);
    Finish(pairsWith);
}
