// Scenery without behaviour. Props that look solid (anything but planes and fish, unless the file
// says otherwise) get a static collider that stops the character and the boat.
#include "level/level_section.h"
#include "level/level_solids.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, level.props, [](LevelFields& f, PropData& p) {
        PropFields(f, p);
        // Read through a lambda, so p.solid is assigned only when the key is present; otherwise
        // IsSolid is left to judge by the shape.
        f.Optional("solid", [&](const LevelReader& solid) { p.solid = solid.AsBool(); });
    });
}

// Sets the scenery layer and adds one collider of the given kind. No Rigidbody is added, which
// keeps the prop static.
void AddCollider(SceneObject& prop, const PropCollider& c) {
    prop.layer = LevelLayers::kScenery;
    switch (c.kind) {
        case PropCollider::Kind::Box:
            prop.AddComponentWith<BoxCollider>([&](BoxCollider& b) {
                b.center = c.center;
                b.size = c.size;
            });
            break;
        case PropCollider::Kind::Sphere:
            prop.AddComponentWith<SphereCollider>([&](SphereCollider& s) {
                s.center = c.center;
                s.radius = c.radius;
            });
            break;
        case PropCollider::Kind::Capsule:
            prop.AddComponentWith<CapsuleCollider>([&](CapsuleCollider& s) {
                s.center = c.center;
                s.radius = c.radius;
                s.height = c.height;
            });
            break;
    }
}

void Build(LevelBuild& b) {
    SceneObject& props = b.world.CreateObject("Props");
    // The sailing-only section finds its props by name under this transform, so it must be set,
    // and the props built as its children, before that section builds.
    b.handles.props = &props.transform();
    for (const PropData& p : b.data.props) {
        MeshRenderer& r = b.Shape(p.name, p.shape, &props.transform(), p.position, p.scale, p.color, p.euler);
        // PropColliderOf is given the shape but not p.scale, so its sizes are the same for every
        // prop of that shape, local to the object. A prop that isn't solid keeps its layer and
        // gets no collider here.
        if (IsSolid(p)) AddCollider(r.gameObject(), PropColliderOf(p.shape));
    }
}
}  // namespace

extern const LevelSection kPropsSection{.key = "props", .optional = true, .read = Read, .build = Build};
