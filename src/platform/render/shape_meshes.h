#pragma once
// Built-in low-poly geometry for every MeshShape, as plain triangle lists (no GL here). Faces are
// flat shaded by the front end from their screen-space slope, so vertices carry no normals.
//
// Each vertex says how it takes the material colour: `tint` multiplies it (a lighter belly, a
// darker plank) and `paint` replaces it by `paint.a` (the white of an eye, a wooden deck).
//
// Characters and animals are rigged for a procedural walk: `rig` is (pivot y, pivot z, swing,
// breath). A limb vertex turns about the x axis through its joint at (pivot y, pivot z) by the
// instance's swing angle times `swing` (+1 and -1 for the two legs of a stride, smaller and
// opposite for the arms); a body vertex stretches up from the pivot height by the instance's
// breath times `breath`. Everything else is all zeros and keeps still.
#include <vector>

#include "platform/render/mesh_shape.h"

struct ShapeVertex {
    float x, y, z;
    float tint[3];
    float paint[4];
    float rig[4];
};

struct ShapeMesh {
    std::vector<ShapeVertex> vertices;  // three per triangle
    float minBounds[3] = {0, 0, 0};
    float maxBounds[3] = {0, 0, 0};
};

/// The mesh of a shape (built once, on first use).
const ShapeMesh& BuiltinShapeMesh(MeshShape shape);

/// A flat grid over [-0.5, 0.5] in x/z at y = 0 with `cells` x `cells` squares, for water.
ShapeMesh BuildWaterGrid(int cells);
