#pragma once
// What stops bodies in a level, as the level's rules see it: the blocking edges and the solid props,
// each as a footprint on the ground with the heights it spans. The props' colliders are defined here
// too, so that the scene's colliders and the rules that measure them agree.
#include <string>
#include <vector>

#include "level/footprint.h"
#include "level/level_data.h"

/// The collider a solid prop gets, in the prop's own units (its transform scales and turns it).
struct PropCollider {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center;
    /// Box: full size.
    Vector3 size{1, 1, 1};
    /// Sphere and capsule (a capsule stands along y, caps included in `height`).
    float radius = 0.5f;
    float height = 1.0f;
};

/// Whether a prop of this shape is solid when its `solid` field is left out: everything but flat
/// planes and fish.
bool SolidByDefault(MeshShape shape);
/// Whether the prop gets a collider.
bool IsSolid(const PropData& prop);
/// The collider of a solid prop of this shape: close to what is drawn, a little inside where the
/// model is round or ragged (rocks), and only the trunk and lowest boughs of a tree.
PropCollider PropColliderOf(MeshShape shape);

/// A solid on the ground: its footprint, the heights it spans and its name in the level file.
struct LevelSolid {
    Footprint footprint;
    float bottom = 0, top = 0;
    std::string name;

    bool SpansHeights(float low, float high) const { return bottom <= high && top >= low; }
};

/// The blocking edges, then the solid props, in file order. A prop's footprint takes only the turn
/// of its euler y.
std::vector<LevelSolid> LevelSolids(const LevelData& level);

/// A land area's footprint, and a water area's.
Footprint FootprintOf(const LandAreaData& land);
Footprint FootprintOf(const WaterAreaData& water);
/// Every land area's footprint, and every water area's, in file order.
std::vector<Footprint> LandFootprints(const LevelData& level);
std::vector<Footprint> WaterFootprints(const LevelData& level);
/// Whether world (x, z) lies on some land area; on some water area and on no land.
bool OnLand(const LevelData& level, Vector2 p);
bool OnWater(const LevelData& level, Vector2 p);
/// "[x, z]" as the rules' messages print a point of the ground.
std::string GroundPoint(Vector2 p);
