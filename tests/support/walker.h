#pragma once
// The body the tests walk into pads, shops and the bird with, as the player's is: a kinematic
// body with a small sphere, tagged (they react to "Player" only). Move it with SetPosition; the
// contact is noticed in the next physics step.
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace testsupport {

inline constexpr float kWalkerRadius = 0.4f;

/// A walker named `name` and tagged `tag`, standing at `at`.
inline Transform& AddWalker(World& world, const char* name, const char* tag, Vector3 at) {
    SceneObject& o = world.CreateObject(name);
    o.tag = tag;
    o.transform().SetPosition(at);
    o.AddComponent<Rigidbody>().isKinematic = true;
    o.AddComponentWith<SphereCollider>([](SphereCollider& c) { c.radius = kWalkerRadius; });
    return o.transform();
}

}  // namespace testsupport
