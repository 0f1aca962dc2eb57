/*
 * Numbers groups of colliders as they appear and works out which may pair. Clear starts a build,
 * Add hands out numbers for Of, and Resolve fills the masks, so it must run after the last new
 * group.
 */
#include "platform/physics/pair_groups.h"

#include <algorithm>

namespace {
bool Bodiless(PairGroups::Kind k) { return k == PairGroups::kStaticSolid || k == PairGroups::kStaticTrigger; }
bool Trigger(PairGroups::Kind k) { return k == PairGroups::kStaticTrigger || k == PairGroups::kBodyTrigger; }
}  // namespace

void PairGroups::Clear() {
    std::fill(std::begin(index_), std::end(index_), std::uint8_t{0});
    count_ = 0;
}

std::uint32_t PairGroups::Add(int layerClass, Kind kind) {
    // Group 63 is the last number; once taken, it serves all later requests, and Resolve lets it
    // meet everything.
    if (count_ == kOverflow + 1) return kOverflow;
    const std::uint32_t g = count_++;
    layerOf_[g] = static_cast<std::uint8_t>(layerClass);
    kindOf_[g] = kind;
    return g;
}

void PairGroups::Resolve(const std::uint32_t (&ignore)[32]) {
    // kAnyLayer is tested first because 32 would index past the end of ignore.
    auto layersCollide = [&](int a, int b) { return a == kAnyLayer || b == kAnyLayer || ((ignore[a] >> b) & 1u) == 0; };
    for (std::uint32_t g = 0; g < count_; ++g) {
        pairsWith_[g] = solidsMeeting_[g] = 0;
        for (std::uint32_t h = 0; h < count_; ++h) {
            const bool overflow = g == kOverflow || h == kOverflow;
            const Kind a = kindOf_[g], b = kindOf_[h];
            const bool meet = overflow || layersCollide(layerOf_[g], layerOf_[h]);
            const bool kinds = overflow || (!(Bodiless(a) && Bodiless(b)) &&
                                            (Trigger(a) || Trigger(b) || a == kDynamicSolid || b == kDynamicSolid));
            if (meet && kinds) pairsWith_[g] |= Mask{1} << h;
            // Triggers push nothing, so they are left out here whatever g's own kind is.
            if (meet && (overflow || !Trigger(b))) solidsMeeting_[g] |= Mask{1} << h;
        }
    }
}
