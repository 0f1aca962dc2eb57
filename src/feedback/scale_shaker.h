#pragma once
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_handle.h"

/// The two local scales a ScaleShaker pulses between, and the seconds of one full pulse.
struct ScaleShakerConfiguration {
    Vector3 start = Vector3::one();
    Vector3 end{1.15f, 1.15f, 1.15f};
    float time = 1.0f;
};

/// Pulses its object's local scale for ever: out to `end` in half a pulse, back to `start` in the
/// other half. Disabling pauses the pulse; enabling snaps back to `start` and plays on.
class ScaleShaker final : public Component {
public:
    ScaleShakerConfiguration configuration;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Sequence seq;
};
