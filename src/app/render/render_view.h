#pragma once
// Where the scene is seen from for one frame: matrices for the GPU plus the eye for fog and
// lighting. Left-handed world (y up, +z forward), mapped to GL clip space.
#include <glm/mat4x4.hpp>

#include "platform/math/vector.h"

struct RenderView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Vector3 eye;
    int width = 1, height = 1;  // target size in pixels

    glm::mat4 viewProjection() const { return projection * view; }
    /// Pixel position (origin top left) of a world point; false when it is behind the eye.
    bool WorldToScreen(Vector3 p, float& x, float& y) const;
};

class Camera;

/// What a scene camera sees on a target of this size (its aspect follows the target's).
RenderView ViewFromCamera(const Camera& camera, int width, int height);

/// A camera for scenes that bring none: looks down at `target` from behind and above.
struct FallbackCamera {
    Vector3 target{0, 0, 1};
    float distance = 23.0f;
    float pitchDeg = 47.0f;
    float yawDeg = 0.0f;
    float fieldOfViewDeg = 48.0f;  // vertical
    float nearClip = 0.3f, farClip = 300.0f;

    RenderView MakeView(int width, int height) const;
};
