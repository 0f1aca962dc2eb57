#pragma once
// Scene-wide look: sky, ambient light and distance fog. The first live one in the scene is used;
// without one the defaults below apply.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

struct RenderEnvironment {
    /// Clear colour behind everything.
    Color skyColor{0.55f, 0.83f, 0.98f, 1.0f};
    /// Ambient light from above and from below (faces are lit by a blend of the two by their slope).
    Color ambientSky{0.5f, 0.56f, 0.66f, 1.0f};
    Color ambientGround{0.36f, 0.32f, 0.32f, 1.0f};
    bool fog = true;
    Color fogColor{0.62f, 0.86f, 0.98f, 1.0f};
    /// Distances from the camera where fog starts and where it hides everything.
    float fogStart = 35.0f;
    float fogEnd = 110.0f;
};

class RenderSettings final : public Component {
public:
    RenderEnvironment environment;
};
