#pragma once
// Start-up needs a progress record on offer. Its header and the event interfaces cannot meet in one
// translation unit at the moment (both declare ZooType), so the offer is made from its own file.
class SceneObject;

namespace player_test {
/// Adds an installer that offers a fresh progress record to Bootstrap's injection list.
void AddTestPlayerData(SceneObject& bootstrapObject);
}  // namespace player_test
