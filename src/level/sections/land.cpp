// Walkable ground: blocks whose top faces are the floor.
#include "level/level_section.h"
#include "platform/scene/world.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, 1, "land area", level.land, [](LevelFields& f, LandAreaData& a) {
        f.Required("name", a.name);
        f.Optional("shape", a.shape);
        f.Required("center", a.center);
        f.Required("size", a.size, kPositive);
        f.Optional("rotationY", a.rotationY);
        f.Required("color", a.color);
    });
}

// The whole floor hangs under one "Land" object, whose transform goes into the handles for other
// builders.
void Build(LevelBuild& b) {
    SceneObject& land = b.world.CreateObject("Land");
    b.handles.land = &land.transform();
    // The file gives a turn about the vertical alone, with x and z fixed at 0, so a block turned
    // by rotationY keeps its top level.
    for (const LandAreaData& a : b.data.land) b.Shape(a.name, a.shape, &land.transform(), a.center, a.size, a.color, {0, a.rotationY, 0});
}
}  // namespace

extern const LevelSection kLandSection{.key = "land", .read = Read, .build = Build};
