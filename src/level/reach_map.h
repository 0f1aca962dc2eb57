#pragma once
// Where a round body can get to on the ground from where it starts, stopped only by the level's
// solids: a flood fill over square cells that cover the level's land and water and a margin round
// them. The level's rules ask it whether the walking character stays on land and the boat on the
// water; tests ask it where they can go.
#include <cstdint>
#include <optional>
#include <vector>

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
    /// The centre of the first reached cell, nearest the start first, that `allowed` rejects.
    template <class Allowed>
    std::optional<Vector2> FirstReachedOutside(Allowed&& allowed) const {
        for (int i : order_)
            if (!allowed(CentreOf(i))) return CentreOf(i);
        return std::nullopt;
    }

private:
    Vector2 CentreOf(int index) const;
    int IndexOf(Vector2 p) const;  // -1 outside the map

    // In double: a map may span more than a float holds.
    double minX_ = 0, minZ_ = 0;
    double cell_ = kCell;
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> blocked_, reached_;
    /// Reached cells in the order the fill got to them.
    std::vector<int> order_;
};
