#pragma once
#include <cstdint>

/// Three ints edited together in a level file: the cell counts of a stack's grid.
struct Vector3IntSerialized {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;

    bool operator==(const Vector3IntSerialized&) const = default;

    template <class Archive>
    void serialize(Archive& ar) {
        ar(X, Y, Z);
    }
};
