#pragma once
#include <vector>

class SceneObject;

/// The scene objects that one animal shows at one of its levels (a collar, a hat, a bigger build).
/// An object may be listed under several levels.
class ZooLevelConfiguration {
public:
    std::vector<SceneObject*> levelObject;
    int level = 0;

    const std::vector<SceneObject*>& LevelObject() const { return levelObject; }
    int Level() const { return level; }
};
