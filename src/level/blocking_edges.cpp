// Invisible walls: solid static boxes along the water's edge and round the sea, never drawn.
#include "level/level_section.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, level.blockingEdges, [](LevelFields& f, BlockingEdgeData& e) {
        f.Required("name", e.name);
        f.Required("center", e.center);
        f.Required("size", e.size, kPositive);
        f.Optional("rotationY", e.rotationY);
    });
}

void Build(LevelBuild& b) {
    SceneObject& edges = b.world.CreateObject("BlockingEdges");
    for (const BlockingEdgeData& e : b.data.blockingEdges) {
        // The object carries the wall's centre and its turn about y, so the collider's size below
        // is measured along the wall's own turned sides.
        SceneObject& o = b.Object(e.name, &edges.transform(), e.center, {0, e.rotationY, 0});
        o.layer = LevelLayers::kBlocking;
        o.AddComponentWith<BoxCollider>([&](BoxCollider& c) { c.size = e.size; });
    }
}
}  // namespace

// A namespace-scope const is private to its source file by default; extern lets other files link
// to this section, while Read and Build stay hidden and are reached through its pointers.
extern const LevelSection kBlockingEdgesSection{.key = "blockingEdges", .read = Read, .build = Build};
