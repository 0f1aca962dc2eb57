#pragma once
// A label that floats over an object: each frame, after the game's LateUpdates, its object moves to
// the target's position plus `offset` (world axes). The front end draws the graphics on this object
// and below it there, facing the screen, at their canvas pixels times their scale next to the
// target's. Without a target the label stays where it is.
//
// The target is not owned; clear it before destroying what it points at.
#include "platform/math/math.h"
#include "platform/scene/component.h"

class Camera;

class WorldLabel : public Component {
public:
    static constexpr int kExecutionOrder = 9000;  // after game code, before the camera brain
    WorldLabel() { executionOrder = kExecutionOrder; }

    Transform* target = nullptr;
    Vector3 offset{0.0f, 2.0f, 0.0f};
    /// Seen from farther than fadeStartDistance the label fades, and from fadeEndDistance on it
    /// is not drawn: far things do not crowd the view with text (fadeEndDistance 0: never fades).
    float fadeStartDistance = 26.0f;
    float fadeEndDistance = 34.0f;

    /// How opaque the label is drawn from `distance` away: 1 near, easing to 0 at fadeEndDistance.
    float DistanceFade(float distance) const;

    /// Moves to the target now (LateUpdate does this every frame).
    void Follow();
    /// Where the label is on `camera`'s screen (z < 0: behind the camera).
    Vector3 ScreenPoint(const Camera& camera) const;

    void LateUpdate() override { Follow(); }
};
