// Invisible walls: solid static boxes along the water's edge and round the sea, never drawn.
#include "level/level_section.h"
#include "platform/scene/world.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, level.blockingEdges, [](LevelFields& f, BlockingEdgeData& e) { WallFields(f, e); });
}

void Build(LevelBuild& b) {
    SceneObject& edges = b.world.CreateObject("BlockingEdges");
    for (const BlockingEdgeData& e : b.data.blockingEdges) BuildWall(b, e, &edges.transform(), LevelLayers::kBlocking);
}
}  // namespace

extern const LevelSection kBlockingEdgesSection{.key = "blockingEdges", .read = Read, .build = Build};
