#pragma once
#include "platform/scene/component.h"

/// Keeps its object lying flat on the water under a target: at the target's x and z, at a fixed
/// height, level whatever the target does. A mark round a swimming animal stays on the water while
/// the animal dives and leaps for a fish. It runs after the frame's tweens, so it sees where the
/// target ended up, and places itself as soon as it is switched on.
class LieOnWater final : public Component {
public:
    /// What it lies under; not owned (it stays put without one).
    Transform* target = nullptr;
    /// World height of the water surface it lies on.
    float height = 0.0f;

    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place();
};
