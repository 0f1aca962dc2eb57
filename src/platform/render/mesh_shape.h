#pragma once
// The built-in shapes a MeshRenderer can draw. Each is low-poly, flat shaded and coloured by the
// renderer's material; composites also carry a few fixed colours of their own (eyes, a cabin roof).
//
// Sizes at scale 1, so that a level can set the scale to the size it wants:
//   Box        1 x 1 x 1, centred on the object
//   Sphere     diameter 1, centred
//   Cylinder   diameter 1, height 2 (y from -1 to 1), centred
//   Cone       base diameter 1 at y = 0, tip at y = 1
//   Capsule    diameter 1, height 2 (y from -1 to 1), centred
//   Plane      1 x 1 square in x/z at y = 0, facing up
//   Fish       1 long along +z (head forward), centred
//   BoatHull   1 long along +z (bow forward), 0.5 wide, keel at y = 0; the deck at y = 0.25 inside a
//              rim 0.3 high; full width from the stern (z = -0.5) to z = 0.2, then narrowing to
//              the bow; the sides slope in to 0.28 wide at the keel
//   Character  1 tall, feet at y = 0, facing +z
//   Animal     a four-legged pet, 1 long along +z, about 0.8 tall, feet at y = 0
//   Tree       1 tall, trunk foot at y = 0
//   Rock       about 1 wide and 0.6 tall, resting on y = 0
//   Crate      1 x 1 x 1 wooden crate, resting on y = 0
#include <cstdint>
#include <string_view>

enum class MeshShape : std::uint8_t {
    Box,
    Sphere,
    Cylinder,
    Cone,
    Capsule,
    Plane,
    Fish,
    BoatHull,
    Character,
    Animal,
    Tree,
    Rock,
    Crate,
};

inline constexpr int kMeshShapeCount = static_cast<int>(MeshShape::Crate) + 1;

/// "Box", "Sphere", ... as level files write them.
const char* MeshShapeName(MeshShape shape);
/// Reads a name written by MeshShapeName; false (and `out` untouched) for an unknown name.
bool MeshShapeFromName(std::string_view name, MeshShape& out);
