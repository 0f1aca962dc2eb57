#pragma once
// Sunlight: shines along its object's forward direction. The first live one in the scene is used;
// without one the renderer uses a default sun from the upper left.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

/// The light's colour and strength. A base of DirectionalLight, so one assignment sets both.
struct DirectionalLightSettings {
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;
};

class DirectionalLight final : public Component, public DirectionalLightSettings {};
