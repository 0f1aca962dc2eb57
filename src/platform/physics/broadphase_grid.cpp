#include "platform/physics/broadphase_grid.h"

#include <cmath>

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
    // Cells tile the table, so its size only decides how far apart two cells must be to share a
    // bucket; a bucket per proxy keeps that beyond the playable area (at 10,000 proxies and 3-unit
    // cells the table tiles 384 units square).
    std::uint32_t bits = 6;
    while ((1u << bits) < expected && bits < 24) ++bits;
    const std::uint32_t buckets = 1u << bits;
    bucketMask_ = buckets - 1;
    zBits_ = bits / 2;
    zMask_ = (1u << zBits_) - 1;
    xMask_ = (1u << (bits - zBits_)) - 1;
    bucketStart_.assign(buckets + 1, 0);
}

void BroadphaseGrid::Finish() {
    const std::uint32_t buckets = bucketMask_ + 1;
    for (std::uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    if (entries_.capacity() < total_) entries_.reserve(total_ + total_ / 2 + 64);
    entries_.resize(total_);
    candidates_.clear();
    // Scatter in slot order, so every bucket lists its slots ascending: the build is deterministic.
    // Each entry meets the ones already in its bucket as it lands, while they are still at hand.
    cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::uint32_t s : members_) {
        const Record& r = records_[s];
        for (std::int32_t x = r.x0; x <= r.x1; ++x)
            for (std::int32_t z = r.z0; z <= r.z1; ++z) {
                const std::uint32_t b = Bucket(x, z);
                const std::uint32_t at = cursor_[b]++;
                for (std::uint32_t j = bucketStart_[b]; j < at; ++j) {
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
                entries_[at] = {s, x, z, r.minX, r.maxX, r.minZ, r.maxZ};
            }
    }
    for (size_t i = 0; i < large_.size(); ++i) {
        const Record& l = records_[large_[i]];
        for (std::uint32_t m : members_) {
            const Record& r = records_[m];
            if (l.minX <= r.maxX && l.maxX >= r.minX && l.minZ <= r.maxZ && l.maxZ >= r.minZ)
                candidates_.push_back({large_[i], m});
        }
        for (size_t j = i + 1; j < large_.size(); ++j) candidates_.push_back({large_[i], large_[j]});
    }
}

void BroadphaseGrid::Build(const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& alive) {
    const std::uint32_t n = static_cast<std::uint32_t>(boxes.size());
    std::uint32_t live = 0;
    for (std::uint32_t s = 0; s < n; ++s) live += alive[s] != 0;
    Begin(n, live);
    for (std::uint32_t s = 0; s < n; ++s)
        if (alive[s]) Insert(s, boxes[s]);
    Finish();
}
