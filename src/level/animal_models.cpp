/*
 * Turns an animal's data, or a bird's color, into a tree of named scene objects made of simple
 * shapes. What should move is a pivot from Part, tagged with a PosePart; the visible geometry
 * hangs on the pivots through Shape, so posing a pivot carries its shapes along. BuildAnimalModel
 * creates the scaled root, lets the builder for the kind fill it, and returns pointers into the
 * tree on which the caller hangs its own objects. The builders work at scale 1, so the one number
 * they return, the height, is scaled separately. BuildBirdModel has no root of its own and builds
 * straight under the parent.
 */
#include "level/animal_models.h"

#include "platform/render/mesh_renderer.h"
#include "platform/render/pose.h"
#include "platform/scene/world.h"

namespace {
constexpr Color kEye{0.12f, 0.1f, 0.1f, 1.0f};
constexpr Color kNose{0.2f, 0.13f, 0.13f, 1.0f};
constexpr Color kPink{0.96f, 0.62f, 0.66f, 1.0f};
constexpr Color kTooth{0.98f, 0.96f, 0.88f, 1.0f};

// Multiplies the color channels and keeps alpha. The result is not clamped: the bird's factor of
// 1.25 takes a channel of 0.8 to 1.0, and a brighter one above that.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A pivot that the renderer poses.
Transform& Part(const LevelBuild& b, const char* name, Transform& parent, Vector3 at, PoseRole role, float phase = 0,
                float side = 1, float amount = 1) {
    // The pivot has no geometry of its own; callers place shapes and further pivots relative to
    // it.
    SceneObject& o = b.Object(name, &parent, at);
    o.AddComponentWith<PosePart>([&](PosePart& p) {
        p.role = role;
        p.phase = phase;
        p.side = side;
        p.amount = amount;
    });
    return o.transform();
}

void Shape(const LevelBuild& b, const char* name, MeshShape shape, Transform& parent, Vector3 at, Vector3 scale, Color color,
           Vector3 euler = {}) {
    b.Shape(name, shape, &parent, at, scale, color, euler);
}

// Two eyes and a nose on a head whose face points along +z.
void Face(const LevelBuild& b, Transform& head, float eyeX, float eyeY, float eyeZ, float eye, Vector3 nose, float noseSize) {
    Shape(b, "Eye", MeshShape::Sphere, head, {-eyeX, eyeY, eyeZ}, Vector3::one() * eye, kEye);
    Shape(b, "Eye", MeshShape::Sphere, head, {eyeX, eyeY, eyeZ}, Vector3::one() * eye, kEye);
    Shape(b, "Nose", MeshShape::Sphere, head, nose, Vector3::one() * noseSize, kNose);
}

// Four legs below the body pivot, trotting in diagonal pairs: each a pivot at the hip with a
// leg hanging `length` down and a paw at its foot.
void Legs(const LevelBuild& b, Transform& body, float x, float hipY, float frontZ, float backZ, float length, float thickness,
          Color leg, Color paw) {
    struct Hip {
        float x, z, phase;
    };
    // The legs on one diagonal share a phase: front -x and back +x get 0, the other two 0.5.
    // Giving both legs of one side the same phase would turn the trot into a pace.
    const Hip hips[] = {{-x, frontZ, 0.0f}, {x, frontZ, 0.5f}, {-x, backZ, 0.5f}, {x, backZ, 0.0f}};
    for (const Hip& h : hips) {
        Transform& hip = Part(b, "Leg", body, {h.x, hipY, h.z}, PoseRole::Leg, h.phase, h.x < 0 ? -1.0f : 1.0f);
        // The shank is centered half a length below the hip so that it swings from its top end.
        // The foot's height is body height + hipY - length: for the cat 0.42 - 0.08 - 0.3 = 0.04
        // at the paw's center. Change these three together, or the paws leave the ground.
        Shape(b, "Shank", MeshShape::Cylinder, hip, {0, -length * 0.5f, 0}, {thickness, length * 0.5f, thickness}, leg);
        Shape(b, "Paw", MeshShape::Sphere, hip, {0, -length, 0.02f}, {thickness * 1.25f, thickness * 0.8f, thickness * 1.45f}, paw);
    }
}

// A slim cat: pointed ears, a long tail held high.
AnimalModel Cat(const LevelBuild& b, const AnimalData& a, Transform& model) {
    const Color fur = a.color, light = a.accentColor;
    Transform& body = Part(b, "Body", model, {0, 0.42f, 0}, PoseRole::Body, 0.1f);
    // A capsule stands along y; the 90 degree turn about x lays it along the body, so its y scale
    // is the torso's length.
    Shape(b, "Torso", MeshShape::Capsule, body, {}, {0.34f, 0.36f, 0.34f}, fur, {90, 0, 0});
    Shape(b, "Belly", MeshShape::Sphere, body, {0, -0.07f, 0.02f}, {0.27f, 0.2f, 0.52f}, light);
    Shape(b, "Stripe", MeshShape::Box, body, {0, 0.16f, -0.05f}, {0.2f, 0.04f, 0.08f}, Shade(fur, 0.75f));
    Shape(b, "Stripe", MeshShape::Box, body, {0, 0.16f, 0.12f}, {0.22f, 0.04f, 0.08f}, Shade(fur, 0.75f));

    Transform& head = Part(b, "Head", body, {0, 0.16f, 0.36f}, PoseRole::Head, 0.3f);
    Shape(b, "Skull", MeshShape::Sphere, head, {0, 0.06f, 0.05f}, {0.34f, 0.31f, 0.32f}, fur);
    Shape(b, "Muzzle", MeshShape::Sphere, head, {0, -0.01f, 0.19f}, {0.17f, 0.11f, 0.12f}, light);
    Face(b, head, 0.08f, 0.1f, 0.19f, 0.055f, {0, 0.02f, 0.25f}, 0.045f);
    // One pass builds each ear, with `side` mirroring the position, the phase and the tilt. The
    // phases, -0.2 and 0.2, differ so that the ears do not move in step.
    for (float side : {-1.0f, 1.0f}) {
        Transform& ear = Part(b, "Ear", head, {side * 0.1f, 0.19f, 0.03f}, PoseRole::Ear, side * 0.2f, side);
        Shape(b, "Outer", MeshShape::Cone, ear, {}, {0.13f, 0.17f, 0.07f}, fur, {0, 0, -side * 12});
        Shape(b, "Inner", MeshShape::Cone, ear, {side * -0.004f, 0.01f, 0.012f}, {0.08f, 0.11f, 0.05f}, kPink, {0, 0, -side * 12});
    }
    Shape(b, "Whiskers", MeshShape::Box, head, {0, 0.0f, 0.22f}, {0.3f, 0.008f, 0.008f}, light);

    Transform& tail = Part(b, "Tail", body, {0, 0.08f, -0.33f}, PoseRole::Tail, 0.0f, 1, 0.8f);
    // Offset and tilt belong together: leaning back 30 degrees from a center at (0.21, -0.12) in y
    // and z, the capsule starts about at the pivot and ends near (0.42, -0.24), where the tip
    // sits. Changing one alone detaches the tail from the body or from its tip.
    Shape(b, "Tail", MeshShape::Capsule, tail, {0, 0.21f, -0.12f}, {0.075f, 0.24f, 0.075f}, fur, {-30, 0, 0});
    Shape(b, "Tip", MeshShape::Sphere, tail, {0, 0.43f, -0.25f}, Vector3::one() * 0.09f, light);

    Legs(b, body, 0.1f, -0.08f, 0.22f, -0.22f, 0.3f, 0.09f, fur, light);
    // The order follows AnimalModel's fields. The first four are all Transform pointers, so a swap
    // would still compile. The mouth is an empty object on the head, so it follows the head's
    // pose.
    return {&model, &body, &head, &b.Object("Mouth", &head, {0, -0.04f, 0.27f}).transform(), 0.7f};
}

// A sturdy dog: a long snout, floppy ears, a short tail that wags hard.
AnimalModel Dog(const LevelBuild& b, const AnimalData& a, Transform& model) {
    const Color fur = a.color, light = a.accentColor, dark = Shade(a.color, 0.62f);
    Transform& body = Part(b, "Body", model, {0, 0.5f, 0}, PoseRole::Body, 0.4f);
    Shape(b, "Torso", MeshShape::Capsule, body, {}, {0.44f, 0.42f, 0.44f}, fur, {90, 0, 0});
    Shape(b, "Chest", MeshShape::Sphere, body, {0, -0.04f, 0.22f}, {0.36f, 0.36f, 0.34f}, light);
    Shape(b, "Patch", MeshShape::Sphere, body, {0.1f, 0.14f, -0.12f}, {0.22f, 0.14f, 0.3f}, dark);

    Transform& head = Part(b, "Head", body, {0, 0.22f, 0.44f}, PoseRole::Head, 0.6f);
    Shape(b, "Skull", MeshShape::Sphere, head, {0, 0.06f, 0.0f}, {0.38f, 0.36f, 0.36f}, fur);
    Shape(b, "Snout", MeshShape::Capsule, head, {0, -0.02f, 0.2f}, {0.19f, 0.12f, 0.17f}, light, {90, 0, 0});
    Face(b, head, 0.09f, 0.12f, 0.15f, 0.06f, {0, 0.02f, 0.33f}, 0.08f);
    for (float side : {-1.0f, 1.0f}) {
        Transform& ear = Part(b, "Ear", head, {side * 0.17f, 0.17f, -0.02f}, PoseRole::Ear, side * 0.3f, side, 1.4f);
        // The flap's center is 0.11 below the pivot, so the ear dangles from its upper end instead
        // of turning about its middle.
        Shape(b, "Flap", MeshShape::Sphere, ear, {side * 0.03f, -0.11f, 0}, {0.08f, 0.25f, 0.16f}, dark, {0, 0, side * 12});
    }
    Shape(b, "Tongue", MeshShape::Sphere, head, {0.02f, -0.1f, 0.26f}, {0.06f, 0.03f, 0.08f}, kPink);

    // The last argument is the pose amount: 1.7 here against the cat's 0.8 and the beaver's 0.6.
    Transform& tail = Part(b, "Tail", body, {0, 0.14f, -0.42f}, PoseRole::Tail, 0.0f, 1, 1.7f);
    Shape(b, "Tail", MeshShape::Capsule, tail, {0, 0.1f, -0.06f}, {0.07f, 0.13f, 0.07f}, fur, {-35, 0, 0});

    Legs(b, body, 0.14f, -0.1f, 0.26f, -0.26f, 0.36f, 0.13f, fur, light);
    return {&model, &body, &head, &b.Object("Mouth", &head, {0, -0.08f, 0.34f}).transform(), 0.85f};
}

// A round beaver: small ears, big front teeth, a flat paddle of a tail.
AnimalModel Beaver(const LevelBuild& b, const AnimalData& a, Transform& model) {
    const Color fur = a.color, light = a.accentColor, dark = Shade(a.color, 0.55f);
    Transform& body = Part(b, "Body", model, {0, 0.36f, 0}, PoseRole::Body, 0.7f);
    Shape(b, "Torso", MeshShape::Sphere, body, {}, {0.62f, 0.54f, 0.78f}, fur);
    Shape(b, "Belly", MeshShape::Sphere, body, {0, -0.06f, 0.12f}, {0.46f, 0.4f, 0.52f}, light);

    Transform& head = Part(b, "Head", body, {0, 0.14f, 0.4f}, PoseRole::Head, 0.9f);
    Shape(b, "Skull", MeshShape::Sphere, head, {0, 0.04f, 0.02f}, {0.38f, 0.34f, 0.36f}, fur);
    Shape(b, "Cheeks", MeshShape::Sphere, head, {0, -0.03f, 0.14f}, {0.26f, 0.15f, 0.14f}, light);
    Face(b, head, 0.09f, 0.1f, 0.15f, 0.055f, {0, 0.03f, 0.21f}, 0.07f);
    Shape(b, "Teeth", MeshShape::Box, head, {0, -0.11f, 0.18f}, {0.09f, 0.09f, 0.025f}, kTooth);
    for (float side : {-1.0f, 1.0f}) {
        Transform& ear = Part(b, "Ear", head, {side * 0.14f, 0.17f, -0.02f}, PoseRole::Ear, side * 0.15f, side, 0.6f);
        Shape(b, "Ear", MeshShape::Sphere, ear, {}, {0.1f, 0.1f, 0.05f}, dark);
    }

    Transform& tail = Part(b, "Tail", body, {0, -0.16f, -0.36f}, PoseRole::Tail, 0.0f, 1, 0.6f);
    // The paddle lies behind the pivot, which puts the joint at the rump end. The scales share its
    // z offset and sit slightly higher, so they show on top.
    Shape(b, "Paddle", MeshShape::Sphere, tail, {0, 0, -0.24f}, {0.3f, 0.07f, 0.5f}, dark);
    Shape(b, "Scales", MeshShape::Box, tail, {0, 0.03f, -0.24f}, {0.16f, 0.02f, 0.3f}, Shade(dark, 0.8f));

    // The short legs match the low body: 0.36 - 0.2 - 0.16 puts the paw centers at 0.
    Legs(b, body, 0.17f, -0.2f, 0.22f, -0.2f, 0.16f, 0.13f, dark, dark);
    return {&model, &body, &head, &b.Object("Mouth", &head, {0, -0.12f, 0.28f}).transform(), 0.65f};
}
}  // namespace

AnimalModel BuildAnimalModel(const LevelBuild& b, const AnimalData& animal, Transform& parent) {
    // The scale is on this object and not on `parent`, so whatever the caller hangs on `parent`
    // itself keeps its own size.
    SceneObject& model = b.Object("Model", &parent, {}, {}, Vector3::one() * animal.scale);
    AnimalModel built;
    // There is no default case: a new kind needs its own line here, otherwise the returned
    // pointers stay null and the height 0.
    switch (animal.kind) {
        case ZooType::cat: built = Cat(b, animal, model.transform()); break;
        case ZooType::dog: built = Dog(b, animal, model.transform()); break;
        case ZooType::beaver: built = Beaver(b, animal, model.transform()); break;
    }
    // The height is a plain number that the root's scale does not reach. A cat at scale 1.5 gives
    // 0.7 * 1.5 = 1.05.
    built.height *= animal.scale;
    return built;
}

void BuildBirdModel(const LevelBuild& b, Color color, Transform& parent) {
    const Color belly = Shade(color, 1.25f), wing = Shade(color, 0.7f);
    Transform& body = Part(b, "Body", parent, {0, 0.16f, 0}, PoseRole::Body, 0.2f);
    Shape(b, "Torso", MeshShape::Sphere, body, {}, {0.22f, 0.2f, 0.3f}, color);
    Shape(b, "Breast", MeshShape::Sphere, body, {0, -0.03f, 0.06f}, {0.16f, 0.14f, 0.18f}, belly);
    Transform& head = Part(b, "Head", body, {0, 0.1f, 0.12f}, PoseRole::Head, 0.5f);
    Shape(b, "Skull", MeshShape::Sphere, head, {}, Vector3::one() * 0.15f, color);
    Shape(b, "Beak", MeshShape::Cone, head, {0, -0.01f, 0.07f}, {0.05f, 0.08f, 0.05f}, {1.0f, 0.7f, 0.2f, 1}, {90, 0, 0});
    Shape(b, "Eye", MeshShape::Sphere, head, {-0.05f, 0.03f, 0.05f}, Vector3::one() * 0.03f, kEye);
    Shape(b, "Eye", MeshShape::Sphere, head, {0.05f, 0.03f, 0.05f}, Vector3::one() * 0.03f, kEye);
    for (float side : {-1.0f, 1.0f}) {
        // The pivot is the shoulder. The feathers' center lies 0.13 further out, half their width
        // of 0.26, so the wing starts at the joint. Both wings have phase 0 and differ only in
        // `side`, which makes them beat together.
        Transform& w = Part(b, "Wing", body, {side * 0.09f, 0.04f, 0}, PoseRole::Wing, 0, side);
        Shape(b, "Feathers", MeshShape::Box, w, {side * 0.13f, 0, -0.02f}, {0.26f, 0.025f, 0.16f}, wing);
    }
    Shape(b, "Tail", MeshShape::Box, body, {0, 0.02f, -0.18f}, {0.1f, 0.02f, 0.14f}, wing, {-15, 0, 0});
    // The feet hang on `parent` and not on the body pivot, so posing the body does not move them.
    for (float side : {-1.0f, 1.0f})
        Shape(b, "Foot", MeshShape::Cylinder, parent, {side * 0.04f, 0.04f, 0}, {0.02f, 0.04f, 0.02f}, {1.0f, 0.7f, 0.2f, 1});
}
