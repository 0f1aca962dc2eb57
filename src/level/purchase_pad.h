#pragma once
// A purchase pad (an animal's, a zone's): a hold-to-activate trigger box standing on the ground,
// and its sign, a wooden disc lying on the ground with the fill ring, with a title and a price
// floating over it (pad_caption.h).
// The sign goes on a child of the trigger's object, so that a sign shrinking away between two
// purchases leaves the trigger as it is.
#include <string>

#include "platform/math/vector.h"

class Image;
class SceneObject;
class Text;
class Transform;
class TriggerZone;
struct LevelBuild;

struct PurchasePad {
    /// The trigger's object, and its child the sign.
    SceneObject* object = nullptr;
    SceneObject* sign = nullptr;
    /// The pad, its fill ring on the sign.
    TriggerZone* zone = nullptr;
    Text* title = nullptr;
    Text* price = nullptr;
};

/// Builds the pad `name` below `parent` at `position` (its centre on the ground), turned by
/// `rotationY`, its trigger box `size` rising above the ground, the sign as wide as the smaller of
/// size x and z, with its ring in `ringColor`.
PurchasePad BuildPurchasePad(const LevelBuild& b, const std::string& name, Transform* parent, Vector3 position, float rotationY,
                             Vector3 size, Color ringColor);
