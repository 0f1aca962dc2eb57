#include "platform/physics/broadphase_grid.h"

#include <cmath>

void BroadphaseGrid::SetCellSize(float size) {
    if (!(size > 1e-3f) || !std::isfinite(size)) return;
    cellSize_ = size;
    inverseCell_ = 1.0f / size;
}

void BroadphaseGrid::Begin(std::uint32_t slots, std::uint32_t expected) {
    builtSlots_ = slots;
    if (ranges_.size() < slots) ranges_.resize(slots);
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

void BroadphaseGrid::Finish(const std::vector<Aabb>& boxes) {
    const std::uint32_t buckets = bucketMask_ + 1;
    for (std::uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    if (entries_.capacity() < total_) entries_.reserve(total_ + total_ / 2 + 64);
    entries_.resize(total_);
    // Scatter in slot order, so every bucket lists its slots ascending: the build is deterministic.
    cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::uint32_t s : members_) {
        const Range& r = ranges_[s];
        const Aabb& b = boxes[s];
        for (std::int32_t x = r.x0; x <= r.x1; ++x)
            for (std::int32_t z = r.z0; z <= r.z1; ++z)
                entries_[cursor_[Bucket(x, z)]++] = {s, x, z, b.min.x, b.max.x, b.min.z, b.max.z};
    }
}

void BroadphaseGrid::Build(const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& alive) {
    const std::uint32_t n = static_cast<std::uint32_t>(boxes.size());
    std::uint32_t live = 0;
    for (std::uint32_t s = 0; s < n; ++s) live += alive[s] != 0;
    Begin(n, live);
    for (std::uint32_t s = 0; s < n; ++s)
        if (alive[s]) Insert(s, boxes[s]);
    Finish(boxes);
}
