// Props seen only at sea: named in the file, hidden while the player walks and shown from the
// moment he boards until he lands (buoys over the fishing grounds, say).
#include "feedback/activate_state_effect.h"
#include "level/level_section.h"
#include "platform/scene/world.h"

namespace {
void Read(const LevelReader& value, LevelData& level) { ReadValue(value, level.sailingOnly); }

// Each name must be exactly one prop, so that the builder finds the one it means.
void Check(const LevelReader& value, const LevelData& level) {
    for (size_t i = 0; i < level.sailingOnly.size(); ++i) {
        const std::string& name = level.sailingOnly[i];
        size_t found = 0;
        for (const PropData& p : level.props) found += p.name == name;
        if (found == 0) value.At(i).Fail("names no prop \"" + name + "\" (only /props can be shown while sailing)");
        if (found > 1) value.At(i).Fail("names " + std::to_string(found) + " props called \"" + name + "\"; give them names of their own");
    }
}

void Build(LevelBuild& b) {
    if (b.data.sailingOnly.empty()) return;
    SceneObject& holder = b.world.CreateObject("SailingOnly");
    holder.AddComponentWith<ActivateStateEffect>([&](ActivateStateEffect& effect) {
        for (const std::string& name : b.data.sailingOnly) effect.objects.push_back(&b.handles.props->Find(name.c_str())->gameObject());
    });
}
}  // namespace

extern const LevelSection kSailingOnlySection{.key = "sailingOnly", .optional = true, .read = Read, .check = Check, .build = Build};
