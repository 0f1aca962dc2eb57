// A slow pulse of every shore pad's ring, so that a pad reads as something to step on. Only the
// ring's own object pulses: the pad's trigger keeps its size, or a player standing at its edge
// would drop out of it and back in with every beat.
#include "feedback/scale_shaker.h"
#include "level/level_section.h"
#include "platform/scene/scene_object.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ScaleShakerConfiguration& pulse = level.padPulse.emplace();
    ReadObject(value, [&](LevelFields& f) {
        f.Optional("start", pulse.start, kPositive);
        f.Optional("end", pulse.end, kPositive);
        f.Optional("time", pulse.time, kPositive);
    });
}

void Build(LevelBuild& b) {
    if (!b.data.padPulse) return;
    for (Transform* ring : b.handles.padRings)
        ring->gameObject().AddComponentWith<ScaleShaker>([&](ScaleShaker& s) { s.configuration = *b.data.padPulse; });
}
}  // namespace

extern const LevelSection kPadPulseSection{.key = "padPulse", .optional = true, .read = Read, .build = Build};
