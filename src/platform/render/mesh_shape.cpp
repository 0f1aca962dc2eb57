/*
 * Converts shapes to and from their names through one table indexed by enum value.
 */
#include "platform/render/mesh_shape.h"

namespace {
// The order must match MeshShape, or names would select the wrong shape: Fish is index 6 in both.
constexpr const char* kNames[kMeshShapeCount] = {"Box",  "Sphere",   "Cylinder",  "Cone", "Capsule", "Plane",
                                                 "Fish", "BoatHull", "Character", "Animal", "Tree", "Rock", "Crate"};
}

const char* MeshShapeName(MeshShape shape) {
    int i = static_cast<int>(shape);
    return i >= 0 && i < kMeshShapeCount ? kNames[i] : "?";
}

bool MeshShapeFromName(std::string_view name, MeshShape& out) {
    for (int i = 0; i < kMeshShapeCount; ++i)
        if (name == kNames[i]) {
            out = static_cast<MeshShape>(i);
            return true;
        }
    return false;
}
