#include "platform/render/render_batches.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include <cstring>

#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/pose.h"
#include "platform/render/water_surface.h"
#include "platform/scene/world.h"

namespace {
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
// costs one multiplication (and stays exact under rotated non-uniform parent scales). A creature's
// rig is carried down too, so that its posed parts move their shapes (pose.h).
struct RenderBatches::Walk {
    RenderBatches& out;
    double now = 0;
    bool haveLight = false;
    bool haveSettings = false;

    struct Rig {
        const PoseRig* rig;
        PoseState state;
    };

    void Visit(const SceneObject& o, const glm::mat4& parent, const Rig* rig = nullptr) {
        if (!o.activeInHierarchy() || o.destroyed()) return;
        glm::mat4 world = parent * LocalMatrix(o.transform());
        Rig own{};
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled() || c->destroyed()) continue;
            if (auto* r = dynamic_cast<const PoseRig*>(c.get())) {
                own = {r, ReadPose(*r, now)};
                rig = &own;
            } else if (auto* part = dynamic_cast<const PosePart*>(c.get()); part && rig) {
                world *= PoseMatrix(*part, *rig->rig, rig->state);
            }
        }
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled() || c->destroyed()) continue;
            const Component* comp = c.get();
            if (auto* r = dynamic_cast<const MeshRenderer*>(comp)) {
                AddShape(*r, world);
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
        for (const Transform* ch : o.transform().children()) Visit(ch->gameObject(), world, rig);
    }

    void AddShape(const MeshRenderer& r, const glm::mat4& world) {
        const Color c = r.drawnMaterial().color;
        if (c.a < kInvisibleAlpha) return;
        auto& list = c.a < 1.0f ? out.transparent_[static_cast<size_t>(r.shape)] : out.opaque_[static_cast<size_t>(r.shape)];
        ShapeInstance& inst = list.emplace_back();
        Store(world, inst.model);
        inst.color = c;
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
    }
};

void RenderBatches::Collect(const World& world) {
    for (auto& l : opaque_) l.clear();
    for (auto& l : transparent_) l.clear();
    water_.clear();
    environment_ = RenderEnvironment{};
    lightDirection_ = kDefaultSun.normalized();
    lightColor_ = kDefaultSunColor;

    Walk walk{*this, world.time()};
    const glm::mat4 identity(1.0f);
    for (const Transform* root : world.roots()) walk.Visit(root->gameObject(), identity);
}

int RenderBatches::batchCount() const {
    int n = water_.empty() ? 0 : 1;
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
