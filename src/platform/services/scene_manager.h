#pragma once
// Scene loading by build index, for game code: the current world rebuilds the scene registered
// under that index (at the end of the frame when called during one).
#include "platform/scene/world.h"

class SceneManager {
public:
    /// Throws std::out_of_range when no scene has that index (checked when the load happens).
    static void LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }
    /// -1 before any scene was loaded.
    static int GetActiveSceneIndex() { return World::Current().activeSceneIndex(); }
};
