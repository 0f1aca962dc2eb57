#pragma once
// The boat's glide back to its mooring, as the level's rules check it. After a landing the boat
// slides straight to the mooring while it turns, the shortest way, to the mooring's heading; tweens
// move its transform, not its body, so nothing stops it on the way. It may land at any heading, so
// the rules keep the hull's reach (half its diagonal, round the boat's origin) clear of every solid
// and land area along every way back: turned any way, it touches nothing.
#include <optional>
#include <string>
#include <vector>

#include "level/level_solids.h"

/// The hull round the boat's origin, model and collider together.
struct HullShape {
    /// Radius round the origin that holds the hull at any heading.
    float reach = 0;
    float bottom = 0, top = 0;

    static HullShape Of(const BoatData& boat);
};

/// What a hull turning at its mooring could sweep through: a solid's or land area's name.
std::optional<std::string> MooringBlocker(const LevelData& level, const std::vector<LevelSolid>& solids);

/// A landing pad whose glide home is blocked: its index in the level's shore pads, and what it sweeps through.
struct GlideBlock {
    size_t pad = 0;
    std::string blocker;
};

/// The first landing pad, in file order, from which a boat could sweep through something on its
/// way back to the mooring. It lands with the character's capsule in the pad's box, so its origin
/// lies within the box grown by the capsule's radius and the seat's distance from the origin. Each
/// solid is measured only along the part of each glide that passes near it, so that many pads and
/// many solids cost about their sum, not their product, unless the solids crowd the glides.
std::optional<GlideBlock> FirstGlideBlock(const LevelData& level, const std::vector<LevelSolid>& solids);
