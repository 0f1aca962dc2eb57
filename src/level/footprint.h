#pragma once
// Shapes on the ground plane that the level's rules (and the autopilot's maps) measure against
// each other: a box's shadow turned about y, or a round one (a sphere, a capsule, a tree trunk).
// A Vector2 here holds world (x, z).
#include "platform/math/vector.h"

struct Footprint {
    Vector2 centre;
    /// Half extents along the footprint's own x and z; a round footprint keeps its radius in x.
    Vector2 half;
    bool round = false;
    /// The turn about y: a turn of +y takes local x to world (cos, -sin) and local z to (sin, cos).
    float cos = 1, sin = 0;

    static Footprint Box(Vector2 centre, Vector2 size, float rotationYDegrees);
    static Footprint Circle(Vector2 centre, float radius);

    /// World (x, z) of a point given in the footprint's own axes, from its centre.
    Vector2 ToWorld(Vector2 local) const;
    /// Whether p lies inside the footprint grown by `margin` on every side (a box grows square).
    bool Contains(Vector2 p, float margin = 0) const;
    /// How far p lies from the footprint; 0 inside.
    float Distance(Vector2 p) const;
    /// Whether the two footprints share any point.
    bool Overlaps(const Footprint& other) const;
    /// How far apart the two footprints are; 0 when they overlap.
    float DistanceTo(const Footprint& other) const;
    /// The radius of a circle round the centre that holds the whole footprint.
    float Reach() const;
};
