#pragma once
// Contact listeners: turn the engine's contact callbacks on this object into events that carry
// the other party's transform, so that scene wiring can react to contacts without a new class.
#include "platform/event/event.h"
#include "platform/scene/component.h"

class Transform;

namespace Tolvar {

class CollisionListener : public Component {
public:
    Event<Transform&> CollisionEnterEvent;
    Event<Transform&> CollisionExitEvent;
    Event<Transform&> TriggerEnterEvent;
    Event<Transform&> TriggetExitEvent;  // the trigger-exit event

    void OnCollisionEnter(Collider& other) override;
    void OnCollisionExit(Collider& other) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

/// The same for 2D contacts. The platform layer has no 2D physics, so nothing calls these yet; a 2D
/// physics would report through the four methods below.
class CollisionListener2D : public Component {
public:
    Event<Transform&> CollisionEnterEvent2D;
    Event<Transform&> CollisionExitEvent2D;
    Event<Transform&> TriggerEnterEvent2D;
    Event<Transform&> TriggetExitEvent2D;  // the 2D trigger-exit event

    void OnCollisionEnter2D(Transform& other) { Raise(CollisionEnterEvent2D, other); }
    void OnCollisionExit2D(Transform& other) { Raise(CollisionExitEvent2D, other); }
    void OnTriggerEnter2D(Transform& other) { Raise(TriggerEnterEvent2D, other); }
    void OnTriggerExit2D(Transform& other) { Raise(TriggetExitEvent2D, other); }

private:
    static void Raise(Event<Transform&>& e, Transform& other) {
        if (!e.empty()) e(other);
    }
};

}  // namespace Tolvar
