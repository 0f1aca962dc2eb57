#pragma once
#include <vector>

#include "platform/math/vector.h"

class MeshRenderer;
class SceneObject;

/// One zone of the zoo as the zone system shows it: open once the player's zone level has reached
/// `level`, when its ground takes the open colour and its barriers shake and shrink away; closed
/// before, in the closed colour. Set in the level.
class ZoneConfiguration {
public:
    /// The zone is open when PlayerData::CurrentZoneLevel >= level.
    int level = 0;
    /// Barriers and whatever else goes when the zone opens (scaled to zero, never deactivated).
    std::vector<SceneObject*> disableObject;
    /// The zone's ground, whose material colour tells open from closed; may be left empty.
    MeshRenderer* meshRendererZone = nullptr;
    Color disableColor{0.55f, 0.55f, 0.55f, 1.0f};
    Color enableColor = Color::white();

    int Level() const { return level; }
    const std::vector<SceneObject*>& DisableObject() const { return disableObject; }
    MeshRenderer* MeshRendererZone() const { return meshRendererZone; }
    Color DisableColor() const { return disableColor; }
    Color EnableColor() const { return enableColor; }
};
