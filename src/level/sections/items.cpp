// The game's item kinds, read once at start by the items system, so that a broken kind file under
// assets/items stops start-up with an error that names it. The file does not describe them.
#include "economy/items/item_loading_system.h"
#include "level/level_section.h"
#include "platform/scene/scene_object.h"

namespace {
void Build(LevelBuild& b) { b.SystemObject("ItemLoading").AddComponent<ItemLoadingSystem>(); }
}  // namespace

extern const LevelSection kItemsSection{.build = Build};
