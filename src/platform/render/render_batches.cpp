#include "platform/render/render_batches.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/physics/rigidbody.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/pose.h"
#include "platform/render/shadow_caster.h"
#include "platform/render/shape_meshes.h"
#include "platform/render/water_surface.h"
#include "platform/scene/world.h"

namespace {
constexpr float kTau = 6.2831853f;
// The walk: the widest swing of a leg (radians), reached at two heights a second; the bob of the
// body at each step, as a share of the height; breathing while standing (share of the height
// above the hips, breaths a second).
constexpr float kSwing = 0.6f;
constexpr float kFullStrideSpeed = 2.0f;
constexpr float kBob = 0.045f;
constexpr float kBreath = 0.025f;
constexpr float kBreathsPerSecond = 0.3f;
// Foam: a puff from each side of the stern this often, drifting outwards into a V.
constexpr float kFoamInterval = 0.07f;
constexpr float kFoamDrift = 1.3f;
// A splash: something in the water rising faster than this (units a second).
constexpr float kSplashClimb = 2.0f;
// Shadows and foam lie this far above what they mark.
constexpr float kDecalLift = 0.02f;
// A shadow is its caster's footprint grown by this much, and its soft edge is this wide (world
// units) where the caster is large enough.
constexpr float kShadowSpread = 1.3f;
constexpr float kShadowRim = 0.65f;

float Smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool Rigged(MeshShape s) { return s == MeshShape::Character || s == MeshShape::Animal; }

// A default sun from the upper left and slightly behind the usual camera.
constexpr Vector3 kDefaultSun{0.45f, -0.8f, 0.4f};
constexpr Color kDefaultSunColor{1.0f, 0.97f, 0.9f, 1.0f};

glm::mat4 LocalMatrix(const Transform& t) {
    Vector3 p = t.localPosition();
    Quaternion q = t.localRotation();
    Vector3 s = t.localScale();
    glm::mat4 m = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(p.x, p.y, p.z, 1.0f);
    return m;
}

void Store(const glm::mat4& m, float* out) { std::memcpy(out, glm::value_ptr(m), sizeof(float) * 16); }
}  // namespace

// Depth first over the scene, carrying the parent's world matrix down so that each object's matrix
// costs one multiplication (and stays exact under rotated non-uniform parent scales), the caster
// whose shadow the shapes below belong to, and a creature's rig, so that its posed parts move their
// shapes (pose.h).
struct RenderBatches::Walk {
    RenderBatches& out;
    double now = 0;
    bool haveLight = false;
    bool haveSettings = false;

    struct Rig {
        const PoseRig* rig;
        PoseState state;
    };

    void Visit(const SceneObject& o, const glm::mat4& parent, int caster, const Rig* rig = nullptr) {
        if (!o.activeInHierarchy() || o.destroyed()) return;
        glm::mat4 world = parent * LocalMatrix(o.transform());
        // A body, or a marked object, casts its own shadow: its shapes are not its parent's.
        float strength = -1.0f;
        Rig own{};
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled() || c->destroyed()) continue;
            if (dynamic_cast<const Rigidbody*>(c.get())) strength = std::max(strength, 1.0f);
            else if (auto* m = dynamic_cast<const ShadowCaster*>(c.get())) strength = m->strength;
            else if (auto* r = dynamic_cast<const PoseRig*>(c.get())) own = {r, ReadPose(*r, now)}, rig = &own;
            else if (auto* part = dynamic_cast<const PosePart*>(c.get()); part && rig) world *= PoseMatrix(*part, *rig->rig, rig->state);
        }
        if (strength >= 0.0f) caster = BeginCaster(o, world, strength);
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled() || c->destroyed()) continue;
            const Component* comp = c.get();
            if (auto* r = dynamic_cast<const MeshRenderer*>(comp)) {
                AddShape(*r, world, caster);
            } else if (auto* w = dynamic_cast<const WaterSurface*>(comp)) {
                AddWater(*w, world);
            } else if (auto* l = dynamic_cast<const DirectionalLight*>(comp)) {
                if (!haveLight) {
                    haveLight = true;
                    glm::vec3 f = glm::normalize(glm::vec3(world[2]));
                    out.lightDirection_ = {f.x, f.y, f.z};
                    out.lightColor_ = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1.0f};
                }
            } else if (auto* s = dynamic_cast<const RenderSettings*>(comp)) {
                if (!haveSettings) {
                    haveSettings = true;
                    out.environment_ = s->environment;
                }
            }
        }
        for (const Transform* ch : o.transform().children()) Visit(ch->gameObject(), world, caster, rig);
    }

    int BeginCaster(const SceneObject& o, const glm::mat4& world, float strength) {
        Caster& c = out.casters_.emplace_back();
        c.track = &out.tracks_.Observe(o, o.transform().localPosition(), {world[3].x, world[3].y, world[3].z});
        Store(world, c.model);
        Store(glm::inverse(world), c.inverse);
        constexpr float kFar = std::numeric_limits<float>::max();
        c.lowCorner = {kFar, kFar, kFar};
        c.highCorner = {-kFar, -kFar, -kFar};
        c.lowest = kFar;
        c.strength = strength;
        c.hasShapes = false;
        return static_cast<int>(out.casters_.size()) - 1;
    }

    void AddShape(const MeshRenderer& r, const glm::mat4& world, int caster) {
        const Color c = r.drawnMaterial().color;
        if (c.a < kInvisibleAlpha) return;
        auto& list = c.a < 1.0f ? out.transparent_[static_cast<size_t>(r.shape)] : out.opaque_[static_cast<size_t>(r.shape)];
        ShapeInstance& inst = list.emplace_back();
        Store(world, inst.model);
        inst.color = c;
        inst.pose[0] = inst.pose[1] = inst.pose[2] = inst.pose[3] = 0.0f;
        MotionTrack* track = caster >= 0 ? out.casters_[static_cast<size_t>(caster)].track : nullptr;
        if (Rigged(r.shape)) out.Animate(inst, track, glm::length(glm::vec3(world[1])));
        if (caster >= 0) Bound(out.casters_[static_cast<size_t>(caster)], r.shape, world);
    }

    // Grows the caster's bounds (in its own space) and lowest point (in the world) by a shape's box.
    static void Bound(Caster& c, MeshShape shape, const glm::mat4& world) {
        const ShapeMesh& mesh = BuiltinShapeMesh(shape);
        const glm::mat4 toCaster = glm::make_mat4(c.inverse) * world;
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 corner((i & 1) ? mesh.maxBounds[0] : mesh.minBounds[0], (i & 2) ? mesh.maxBounds[1] : mesh.minBounds[1],
                                   (i & 4) ? mesh.maxBounds[2] : mesh.minBounds[2], 1.0f);
            const glm::vec4 local = toCaster * corner;
            c.lowCorner = {std::min(c.lowCorner.x, local.x), std::min(c.lowCorner.y, local.y), std::min(c.lowCorner.z, local.z)};
            c.highCorner = {std::max(c.highCorner.x, local.x), std::max(c.highCorner.y, local.y), std::max(c.highCorner.z, local.z)};
            c.lowest = std::min(c.lowest, (world * corner).y);
        }
        c.hasShapes = true;
    }

    void AddWater(const WaterSurface& w, const glm::mat4& world) {
        WaterInstance& inst = out.water_.emplace_back();
        glm::mat4 m = world;
        m[0] *= w.size.x;
        m[2] *= w.size.y;
        Store(m, inst.model);
        inst.color = w.color;
        inst.crestColor = w.crestColor;
        inst.waveHeight = w.waveHeight;
        inst.waveLength = w.waveLength > 0.01f ? w.waveLength : 0.01f;
        inst.waveSpeed = w.waveSpeed;
        inst.unused = 0.0f;
        // Marks on the water float at the crests' height, so the waves never cover them.
        WaterArea& area = out.waterAreas_.emplace_back();
        Store(glm::inverse(m), area.inverse);
        area.top = world[3].y + std::max(w.waveHeight, 0.0f);
    }
};

void RenderBatches::Animate(ShapeInstance& inst, MotionTrack* track, float height) const {
    height = std::max(height, 0.05f);
    float stride = 0.0f;
    if (track) {
        track->gaitHeight = height;
        stride = std::clamp(track->speed / (kFullStrideSpeed * height), 0.0f, 1.0f);
        inst.pose[0] = track->phase;
        inst.pose[1] = kSwing * stride;
        inst.model[13] += std::abs(std::sin(track->phase)) * kBob * height * stride;
    }
    // Standing still it breathes; neighbours out of step with each other.
    const float offset = inst.model[12] * 0.7f + inst.model[14] * 1.3f;
    const float breath = std::sin(static_cast<float>(tracks_.time()) * kTau * kBreathsPerSecond + offset);
    inst.pose[2] = kBreath * breath * (1.0f - stride);
}

bool RenderBatches::WaterTopAt(Vector3 p, float& top) const {
    bool found = false;
    for (const WaterArea& a : waterAreas_) {
        const glm::vec4 local = glm::make_mat4(a.inverse) * glm::vec4(p.x, p.y, p.z, 1.0f);
        if (std::abs(local.x) > 0.5f || std::abs(local.z) > 0.5f) continue;
        top = found ? std::max(top, a.top) : a.top;
        found = true;
    }
    return found;
}

void RenderBatches::FinishCaster(const Caster& c) {
    MotionTrack& t = *c.track;
    const glm::mat4 model = glm::make_mat4(c.model);
    const float lowest = c.hasShapes ? c.lowest : model[3].y;
    const float lowestBefore = t.lowest;
    const bool wasKnown = t.known;
    MotionTracks::Settle(t, lowest, tracks_.deltaTime());
    if (!c.hasShapes) return;

    // Its footprint: the box of its shapes, flat on the ground, a little rounder and wider.
    const glm::vec4 middle = model * glm::vec4((c.lowCorner.x + c.highCorner.x) * 0.5f, c.lowCorner.y,
                                               (c.lowCorner.z + c.highCorner.z) * 0.5f, 1.0f);
    glm::vec3 across(model[0].x, 0.0f, model[0].z), along(model[2].x, 0.0f, model[2].z);
    const float scaleAcross = glm::length(across), scaleAlong = glm::length(along);
    if (scaleAcross < 1e-6f || scaleAlong < 1e-6f) return;  // on its side, or flattened: no footprint
    across /= scaleAcross;
    along = glm::vec3(-across.z, 0.0f, across.x);  // at right angles, whatever the caster's tilt
    float width = (c.highCorner.x - c.lowCorner.x) * scaleAcross, length = (c.highCorner.z - c.lowCorner.z) * scaleAlong;
    width = std::max(width, 0.6f * length);
    length = std::max(length, 0.6f * width);

    const Vector3 centre{middle.x, middle.y, middle.z};
    float waterTop = 0.0f;
    const bool overWater = WaterTopAt(centre, waterTop);
    const float ground = overWater ? std::max(t.ground, waterTop) : t.ground;
    const float height = std::max(lowest - ground, 0.0f);
    if (c.strength > 0.0f && height < kShadowHeight) {
        DecalInstance& d = decals_.emplace_back();
        const glm::mat4 m(glm::vec4(across * width * kShadowSpread, 0.0f), glm::vec4(0, 1, 0, 0),
                          glm::vec4(along * length * kShadowSpread, 0.0f),
                          glm::vec4(centre.x, ground + kDecalLift, centre.z, 1.0f));
        Store(m, d.model);
        d.color = {0.0f, 0.0f, 0.05f, kShadowAlpha * std::min(c.strength, 1.0f) * (1.0f - Smooth01(height / kShadowHeight))};
        d.shape[0] = 0.0f;
        // Small things get a blob that is soft nearly all through; a big one fades over the rim only
        // and keeps its darkness inside it, or its hull would hide all of the shadow.
        const float radius = 0.5f * kShadowSpread * std::min(width, length);
        d.shape[1] = std::clamp(kShadowRim / radius, 0.3f, 0.7f);
        d.shape[2] = d.shape[3] = 0.0f;
    }
    if (!overWater) return;

    const double now = tracks_.time();
    const bool inWater = lowest < waterTop - kDecalLift;
    const float speed = t.worldVelocity.magnitude();
    if (inWater && speed > kWakeSpeed && now - t.lastFoam >= kFoamInterval) {
        t.lastFoam = now;
        const Vector3 way = t.worldVelocity / speed, right{way.z, 0.0f, -way.x};
        const float beam = std::min(width, length), reach = std::max(width, length);
        const Vector3 stern = Vector3{centre.x, waterTop + kDecalLift, centre.z} - way * (reach * 0.45f);
        const float strength = 0.42f * std::clamp((speed - kWakeSpeed) / 3.0f, 0.4f, 1.0f);
        for (float side : {-1.0f, 1.0f})
            effects_.Foam(stern + right * (side * beam * 0.3f), right * (side * kFoamDrift), beam * 0.45f, strength, now);
    }
    // Leaving the water upwards (a caught fish, a leaping animal) splashes once.
    if (wasKnown && !t.splashed && t.climb > kSplashClimb && lowestBefore < waterTop && lowest < waterTop + 0.8f) {
        t.splashed = true;
        effects_.Splash({centre.x, waterTop + kDecalLift, centre.z}, std::max(std::max(width, length), 0.6f), now);
    }
    if (inWater && std::abs(t.climb) < kSplashClimb * 0.25f) t.splashed = false;
}

void RenderBatches::Collect(const World& world) {
    for (auto& l : opaque_) l.clear();
    for (auto& l : transparent_) l.clear();
    water_.clear();
    decals_.clear();
    casters_.clear();
    waterAreas_.clear();
    environment_ = RenderEnvironment{};
    lightDirection_ = kDefaultSun.normalized();
    lightColor_ = kDefaultSunColor;
    tracks_.BeginFrame(world.time());

    Walk walk{*this, world.time()};
    const glm::mat4 identity(1.0f);
    for (const Transform* root : world.roots()) walk.Visit(root->gameObject(), identity, -1);
    // Shadows and wakes need every water surface, wherever it is in the scene.
    for (const Caster& c : casters_) FinishCaster(c);
    effects_.Emit(tracks_.time(), decals_);
}

int RenderBatches::batchCount() const {
    int n = (water_.empty() ? 0 : 1) + (decals_.empty() ? 0 : 1);
    for (const auto& l : opaque_) n += l.empty() ? 0 : 1;
    for (const auto& l : transparent_) n += l.empty() ? 0 : 1;
    return n;
}

int RenderBatches::instanceCount() const {
    size_t n = water_.size();
    for (const auto& l : opaque_) n += l.size();
    for (const auto& l : transparent_) n += l.size();
    return static_cast<int>(n);
}
