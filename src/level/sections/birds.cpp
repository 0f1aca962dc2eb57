// Ambient birds: each rests somewhere, and when the player comes near it flies to one of its
// destinations, stays there a while and comes back.
#include <cmath>

#include "level/animal_models.h"
#include "level/level_section.h"
#include "platform/animation/animator.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/render/pose.h"
#include "platform/scene/world.h"
#include "zoo/bird_component.h"

namespace {
// Turns the level's bird entries into scene objects that react to the player by themselves. Read
// fills level.birds, and Build gives each bird a root that holds the trigger sphere and the
// BirdComponent, with the rest point and the visible body as its children. The component gets
// plain pointers to these transforms and to the animator, so they must exist for as long as it
// uses them.
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, level.birds, [](LevelFields& f, BirdData& bird) {
        f.Required("name", bird.name);
        f.Required("position", bird.position);
        f.Optional("rotationY", bird.rotationY);
        f.Required("color", bird.color);
        f.Optional("triggerRadius", bird.triggerRadius, kPositive);
        f.Optional("timeBetweenPoints", bird.flight.timeBetweenPoints, InRange(1, 3600));
        f.Required("destinations", [&](const LevelReader& list) {
            ReadEach(list, 1, "destination", [&](const LevelReader& point) { bird.destinations.push_back(point.AsVec3()); });
        });
    });
}

void Build(LevelBuild& b) {
    SceneObject& birds = b.world.CreateObject("Birds");
    for (const BirdData& d : b.data.birds) {
        SceneObject& root = b.Object(d.name, &birds.transform(), d.position, {0, d.rotationY, 0});
        // The sphere is on the root and not on the body, so moving the body leaves the trigger at
        // the resting place.
        root.AddComponentWith<SphereCollider>([&](SphereCollider& c) {
            c.isTrigger = true;
            c.radius = d.triggerRadius;
        });
        SceneObject& rest = b.Object("Rest", &root.transform(), {});
        SceneObject& body = b.Object("Body", &root.transform(), {});
        Animator& animator = body.AddComponent<Animator>();
        body.AddComponentWith<PoseRig>([&](PoseRig& r) {
            r.animator = &animator;
            r.fly = BirdComponent::kFly;
        });
        BuildBirdModel(b, d.color, body.transform());

        // Each destination faces away from the rest, the way the bird arrives.
        std::vector<Transform*> destinations;
        for (const Vector3& p : d.destinations) {
            // Yaw runs from +z towards +x, hence x before z: a destination 3 along x and 3 along z
            // from the rest gives atan2(3, 3) = 45 degrees.
            const float heading = Mathf::Atan2(p.x - d.position.x, p.z - d.position.z) * Mathf::Rad2Deg;
            // Parented to Birds and not to the bird's root, so that the root's position and
            // rotationY do not shift the points given in the level.
            destinations.push_back(&b.Object("Destination", &birds.transform(), p, {0, heading, 0}).transform());
        }
        root.AddComponentWith<BirdComponent>([&](BirdComponent& c) {
            Configure(c, d.flight);
            c.positions = std::move(destinations);
            c.startPos = &rest.transform();
            c.bird = &body.transform();
            c.birdAnimator = &animator;
        });
    }
}
}  // namespace

extern const LevelSection kBirdsSection{.key = "birds", .optional = true, .read = Read, .build = Build};
