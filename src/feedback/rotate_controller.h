#pragma once
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_handle.h"

struct RotateControllerConfiguration {
    /// Degrees per second about the world's vertical axis; negative turns the other way.
    int speed = 90;
};

/// Pops its object in from nothing to its own scale over a second each time it is enabled, and
/// spins it about the vertical axis through its own position (a coin over the shop, say).
class RotateController final : public Component {
public:
    static constexpr float kPopSeconds = 1.0f;

    RotateControllerConfiguration configuration;
    /// The local scale it had when it awoke: what every pop-in grows back to.
    Vector3 enableScale = Vector3::one();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    TweenHandle popIn;
};
