#pragma once
// A flat mark lying on the ground or the water, as the renderer draws it.
#include "platform/math/vector.h"

/// A unit disc in its matrix's x/z plane (scaled to its size), `color` with its opacity, `shape` =
/// (inner radius of a ring as a share of the radius, 0 for a disc; softness of its edges as a
/// share of the radius; unused, unused).
struct DecalInstance {
    float model[16];
    Color color;
    float shape[4];
};
