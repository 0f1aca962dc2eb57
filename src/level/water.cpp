// The sea: rectangles of animated water. They are only seen; nothing floats on them.
#include "level/level_section.h"
#include "platform/render/water_surface.h"
#include "platform/scene/world.h"

namespace {
// Read appends one WaterAreaData to the level for each element of the "water" list, and Build
// later makes an object with a WaterSurface from each, all under a single "Water" parent.
void Read(const LevelReader& value, LevelData& level) {
    ReadEach(value, 1, "water area", [&](const LevelReader& element) {
        // The entry is added first and filled in place; w and s stay valid because nothing else is
        // appended while its fields are read.
        WaterAreaData& w = level.water.emplace_back();
        WaterSurfaceSettings& s = w.surface;
        ReadObject(element, [&](LevelFields& f) {
            f.Required("name", w.name);
            f.Required("center", w.center);
            f.Required("size", s.size, kPositive);
            f.Optional("color", s.color);
            f.Optional("crestColor", s.crestColor);
            f.Optional("waveHeight", s.waveHeight, kNonNegative);
            f.Optional("waveLength", s.waveLength, kPositive);
            f.Optional("waveSpeed", s.waveSpeed, kNonNegative);
        });
    });
}

void Build(LevelBuild& b) {
    SceneObject& sea = b.world.CreateObject("Water");
    for (const WaterAreaData& w : b.data.water) {
        SceneObject& o = b.Object(w.name, &sea.transform(), w.center);
        // The settings go in through the callback, which copes with one area at a time.
        o.AddComponentWith<WaterSurface>([&](WaterSurface& s) { Configure(s, w.surface); });
    }
}
}  // namespace

extern const LevelSection kWaterSection{.key = "water", .read = Read, .build = Build};
