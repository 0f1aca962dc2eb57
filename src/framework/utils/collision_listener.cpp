/*
 * Forwards the engine's contact callbacks to the matching events through one shared helper,
 * passing the other collider's transform.
 */
#include "framework/utils/collision_listener.h"

#include "platform/physics/collider.h"
#include "platform/scene/transform.h"

namespace Tolvar {

namespace {
// With no listener on the event, the other party's transform is not even fetched.
void Raise(Event<Transform&>& e, Collider& other) {
    if (!e.empty()) e(other.transform());
}
}  // namespace

void CollisionListener::OnCollisionEnter(Collider& other) { Raise(CollisionEnterEvent, other); }
void CollisionListener::OnCollisionExit(Collider& other) { Raise(CollisionExitEvent, other); }
void CollisionListener::OnTriggerEnter(Collider& other) { Raise(TriggerEnterEvent, other); }
void CollisionListener::OnTriggerExit(Collider& other) { Raise(TriggetExitEvent, other); }

}  // namespace Tolvar
