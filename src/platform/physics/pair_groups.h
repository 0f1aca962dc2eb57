#pragma once
// Which colliders can make a pair, decided per group of colliders instead of per pair. A collider's
// group is its layer and its kind (static or on a body; solid, solid on a dynamic body, or
// trigger); two groups pair when their layers collide and their kinds can (static scenery never
// pairs with itself, and two solids only when one of them is dynamic). The broadphase then looks
// for pairs only between groups that pair: a school of fish on a layer that ignores itself is one
// group that never meets itself. What a group cannot tell (two colliders of one body) is still
// checked pair by pair.
#include <cstdint>

#include "platform/physics/broadphase_grid.h"

class PairGroups {
public:
    enum Kind : std::uint8_t { kStaticSolid, kStaticTrigger, kBodySolid, kDynamicSolid, kBodyTrigger, kKinds };
    using Mask = BroadphaseGrid::GroupMask;

    /// Forgets the groups: the next build numbers them afresh.
    void Clear();
    /// The group of a collider on `layer` of `kind`; groups are numbered in the order first asked for.
    std::uint32_t Of(int layer, Kind kind) {
        const int cls = layer >= 0 && layer < 32 ? layer : kAnyLayer;
        std::uint8_t& g = index_[cls * kKinds + kind];
        if (g == 0) g = static_cast<std::uint8_t>(Add(cls, kind) + 1);
        return g - 1u;
    }
    /// Works out which of the groups pair, under the layer collision matrix (bit b of ignore[a]:
    /// layers a and b do not collide).
    void Resolve(const std::uint32_t (&ignore)[32]);
    /// Per group, the groups it pairs with.
    const Mask* pairsWith() const { return pairsWith_; }
    /// The solid groups on layers that collide with group g's: what pushes a dynamic body of g.
    Mask solidsMeeting(std::uint32_t g) const { return solidsMeeting_[g]; }

private:
    // Layers outside 0..31 collide with every layer; they share one layer class.
    static constexpr int kAnyLayer = 32;
    // Past the last group, every further layer and kind share one that pairs with everything.
    static constexpr std::uint32_t kOverflow = BroadphaseGrid::kMaxGroups - 1;
    std::uint32_t Add(int layerClass, Kind kind);

    std::uint8_t index_[(kAnyLayer + 1) * kKinds] = {};  // group + 1 per layer class and kind; 0: none yet
    std::uint8_t layerOf_[BroadphaseGrid::kMaxGroups] = {};
    Kind kindOf_[BroadphaseGrid::kMaxGroups] = {};
    std::uint32_t count_ = 0;
    Mask pairsWith_[BroadphaseGrid::kMaxGroups] = {};
    Mask solidsMeeting_[BroadphaseGrid::kMaxGroups] = {};
};
