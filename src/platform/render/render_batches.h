#pragma once
// What the renderer draws in one frame, gathered from the scene without touching it: one list of
// instances per shape kind (opaque and see-through apart), the water surfaces, the light and the
// environment. A front end uploads each list as one instanced draw, so the number of draw calls
// follows the number of shape kinds in view, not the number of objects.
//
// Collect() clears and refills the lists in place: once they have grown to the scene's size, a
// frame allocates nothing.
#include <array>
#include <vector>

#include "platform/math/vector.h"
#include "platform/render/mesh_shape.h"
#include "platform/render/render_settings.h"

class World;

/// One drawn object: its world matrix (column-major, as GL takes it) and its material colour.
struct ShapeInstance {
    float model[16];
    Color color;
};

/// One water rectangle: its world matrix (already scaled to its size) and its wave look.
struct WaterInstance {
    float model[16];
    Color color;
    Color crestColor;
    float waveHeight, waveLength, waveSpeed, unused;
};

class RenderBatches {
public:
    void Collect(const World& world);

    const std::vector<ShapeInstance>& opaque(MeshShape s) const { return opaque_[static_cast<size_t>(s)]; }
    const std::vector<ShapeInstance>& transparent(MeshShape s) const { return transparent_[static_cast<size_t>(s)]; }
    const std::vector<WaterInstance>& water() const { return water_; }

    /// Non-empty instance lists (each is one instanced draw), water included.
    int batchCount() const;
    /// Objects gathered in the last Collect (water surfaces included).
    int instanceCount() const;

    const RenderEnvironment& environment() const { return environment_; }
    /// Unit vector the sunlight travels along.
    Vector3 lightDirection() const { return lightDirection_; }
    /// Sun colour times its intensity.
    Color lightColor() const { return lightColor_; }

    /// Below this alpha an object is not drawn at all; below 1 it is drawn see-through.
    static constexpr float kInvisibleAlpha = 0.002f;

private:
    struct Walk;
    std::array<std::vector<ShapeInstance>, kMeshShapeCount> opaque_;
    std::array<std::vector<ShapeInstance>, kMeshShapeCount> transparent_;
    std::vector<WaterInstance> water_;
    RenderEnvironment environment_;
    Vector3 lightDirection_;
    Color lightColor_;
};
