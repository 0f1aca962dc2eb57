// The sea: rectangles of animated water. They are only seen; nothing floats on them.
#include "level/level_section.h"
#include "platform/render/water_surface.h"
#include "platform/scene/world.h"

namespace {
// Read turns each element of the "water" list into a WaterAreaData, and Build makes one object
// with a WaterSurface for each, all under a single "Water" parent.
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, 1, "water area", level.water, [](LevelFields& f, WaterAreaData& w) {
        f.Required("name", w.name);
        f.Required("center", w.center);
        f.Required("size", w.surface.size, kPositive);
        f.Optional("color", w.surface.color);
        f.Optional("crestColor", w.surface.crestColor);
        f.Optional("waveHeight", w.surface.waveHeight, kNonNegative);
        // A wave length has to be above zero, while height and speed may be zero.
        f.Optional("waveLength", w.surface.waveLength, kPositive);
        f.Optional("waveSpeed", w.surface.waveSpeed, kNonNegative);
    });
}

void Build(LevelBuild& b) {
    SceneObject& sea = b.world.CreateObject("Water");
    for (const WaterAreaData& w : b.data.water) {
        SceneObject& o = b.Object(w.name, &sea.transform(), w.center);
        o.AddComponentWith<WaterSurface>([&](WaterSurface& s) { Configure(s, w.surface); });
        // Set only while still empty, so the handle keeps the first area in file order: with three
        // areas it stays on the first.
        if (!b.handles.water) b.handles.water = &o.transform();
    }
}
}  // namespace

extern const LevelSection kWaterSection{.key = "water", .read = Read, .build = Build};
