/*
 * Asks the current world's input afresh on each call; without a world, aspect() comes to 1080 /
 * 1920 = 0.5625.
 */
#include "platform/input/screen.h"

#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace Screen {
int width() {
    World* w = World::CurrentOrNull();
    return w ? w->input().screenWidth() : 1080;
}
int height() {
    World* w = World::CurrentOrNull();
    return w ? w->input().screenHeight() : 1920;
}
float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
}  // namespace Screen
