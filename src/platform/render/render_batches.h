#pragma once
// What the renderer draws in one frame, gathered from the scene without touching it: one list of
// instances per shape kind (opaque and see-through apart), the water surfaces, the light and the
// environment. A front end uploads each list as one instanced draw, so the number of draw calls
// follows the number of shape kinds in view, not the number of objects.
//
// Things that move come alive here too, from how they move between frames (MotionTracks): a
// rigged character or animal gets the pose of its walk cycle (its stride by the distance walked,
// breathing while it stands); every physics body, and every object marked with a ShadowCaster,
// casts a round soft shadow on the ground or water below it; a body ploughing through the water
// leaves a wake of foam and one leaving it upwards (a caught fish) a splash. Shadows and foam are
// decals: flat discs and rings lying on what is below, one more instanced draw.
//
// Collect() clears and refills the lists in place: once they have grown to the scene's size, a
// frame allocates nothing.
#include <array>
#include <vector>

#include "platform/math/vector.h"
#include "platform/render/decal_instance.h"
#include "platform/render/mesh_shape.h"
#include "platform/render/motion_tracks.h"
#include "platform/render/render_settings.h"
#include "platform/render/surface_effects.h"

class World;

/// One drawn object: its world matrix (column-major, as GL takes it), its material colour and
/// the pose of its rig (stride phase in radians, swing angle in radians, breath; see ShapeVertex).
struct ShapeInstance {
    float model[16];
    Color color;
    float pose[4];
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
    /// Shadows, foam and splash rings, in the order they are to be blended.
    const std::vector<DecalInstance>& decals() const { return decals_; }

    /// Non-empty instance lists (each is one instanced draw), water and decals included.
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
    /// How dark a shadow is right under what casts it; it fades out as the caster rises to
    /// kShadowHeight above its ground.
    static constexpr float kShadowAlpha = 0.4f;
    static constexpr float kShadowHeight = 2.5f;
    /// Faster than this across the water (world units per second), a body in it leaves a wake.
    static constexpr float kWakeSpeed = 2.5f;

private:
    struct Walk;
    /// A body or marked object whose shapes cast one shadow, gathered during the walk.
    struct Caster {
        MotionTrack* track;
        float model[16];    // its world matrix
        float inverse[16];  // and the way back into its space
        Vector3 lowCorner, highCorner;  // bounds of its shapes in its own space
        float lowest;     // lowest point of its shapes in the world
        float strength;
        bool hasShapes;
    };
    /// A water surface's rectangle, for what lies over it.
    struct WaterArea {
        float inverse[16];
        float top;
    };
    void Animate(ShapeInstance& shape, MotionTrack* track, float height) const;
    void FinishCaster(const Caster& c);
    bool WaterTopAt(Vector3 p, float& top) const;

    std::array<std::vector<ShapeInstance>, kMeshShapeCount> opaque_;
    std::array<std::vector<ShapeInstance>, kMeshShapeCount> transparent_;
    std::vector<WaterInstance> water_;
    std::vector<DecalInstance> decals_;
    std::vector<Caster> casters_;
    std::vector<WaterArea> waterAreas_;
    MotionTracks tracks_;
    SurfaceEffects effects_;
    RenderEnvironment environment_;
    Vector3 lightDirection_;
    Color lightColor_;
};
