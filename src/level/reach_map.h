#pragma once
// Where a round body can get to on the ground from where it starts, stopped only by the level's
// solids: a flood fill over square cells that cover the level's land and water and a margin round
// them. The level's rules ask it whether the walking character stays on land and the boat on the
// water; tests ask it where they can go. Building it, and asking where it leads off an area, take
// time in proportion to the level's size, however many walls and areas the file holds
// (footprint_cover.h says how).
#include <cstdint>
#include <optional>
#include <vector>

#include "level/footprint_cover.h"
#include "level/level_solids.h"

class ReachMap {
public:
    /// A body as the fill moves it: a disc on the ground spanning heights [bottom, top].
    struct Body {
        Vector2 start;
        float radius = 0.5f;
        float bottom = 0, top = 1;
    };

    /// Side of a cell; larger levels get larger cells, so that a map never passes a million.
    static constexpr float kCell = 0.25f;
    static constexpr int kMaxCells = 1 << 20;

    ReachMap(const LevelData& level, const std::vector<LevelSolid>& solids, const Body& body);

    /// No solid within the body's radius of where it starts (else nothing is reached).
    bool StartIsFree() const { return !order_.empty(); }
    /// Whether the body's centre gets to the cell holding p.
    bool Reaches(Vector2 p) const;
    /// The centre of the first reached cell, nearest the start first, that lies on none of the
    /// `inside` footprints or on one of the `outside` ones (as Footprint::Contains has it).
    std::optional<Vector2> FirstReachedOutside(const std::vector<Footprint>& inside, const std::vector<Footprint>& outside = {}) const;

    /// The cells, and whether a body centred in a cell would touch a solid: for tests that check
    /// the map cell by cell.
    const CellGrid& grid() const { return grid_; }
    bool Closed(int index) const { return blocked_[static_cast<std::size_t>(index)] != 0; }

private:
    CellGrid grid_;
    std::vector<std::uint8_t> blocked_, reached_;
    /// Reached cells in the order the fill got to them.
    std::vector<int> order_;
};
