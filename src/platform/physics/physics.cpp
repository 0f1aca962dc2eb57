/*
 * Forwards each static Physics call to the physics world of whichever World is current at that
 * moment, so settings and query results belong to that world and nothing is kept here between
 * calls. The RaycastHit accessors start instead from the collider pointer stored in the hit and
 * ask it for its body when called, not when the ray was cast. That pointer does not keep the
 * collider alive, so a hit is usable only while its collider exists.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace {
PhysicsWorld& Current() { return World::Current().physics(); }
}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// The body's transform wins over the collider's, so hitting a child collider of a compound body
// yields the body's object. A hit without a collider yields null.
Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    if (Rigidbody* rb = collider->attachedRigidbody()) return &rb->transform();
    return &collider->transform();
}

int Physics::OverlapSphere(Vector3 position, float radius, int layerMask, std::vector<Collider*>& results,
                           QueryTriggerInteraction triggers) {
    return Current().OverlapSphere(position, radius, layerMask, results, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    Current().OverlapSphere(position, radius, layerMask, out, triggers);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, Collider** results, int capacity, int layerMask,
                                   QueryTriggerInteraction triggers) {
    return Current().OverlapSphereNonAlloc(position, radius, results, capacity, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, maxDistance, layerMask, nullptr, triggers);
}

// On a miss `hit` stays as the caller passed it, so read it only after a true result.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, maxDistance, layerMask, &hit, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Current().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return Current().GetIgnoreLayerCollision(layer1, layer2); }

Vector3 Physics::gravity() { return Current().gravity; }
void Physics::SetGravity(Vector3 g) { Current().gravity = g; }
bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Current().queriesHitTriggers = hit; }
void Physics::SyncTransforms() { Current().SyncTransforms(); }
