// Scenery without behaviour or collision.
#include "level/level_section.h"
#include "platform/scene/world.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, level.props, [](LevelFields& f, PropData& p) { PropFields(f, p); });
}

// The root is made even for an empty list, so the handle is set for the sections built later.
void Build(LevelBuild& b) {
    SceneObject& props = b.world.CreateObject("Props");
    b.handles.props = &props.transform();
    for (const PropData& p : b.data.props) b.Shape(p.name, p.shape, &props.transform(), p.position, p.scale, p.color, p.euler);
}
}  // namespace

// A level may leave out "props", unlike sections not marked optional.
extern const LevelSection kPropsSection{.key = "props", .optional = true, .read = Read, .build = Build};
