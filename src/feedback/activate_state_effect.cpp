/*
 * Hides a list of objects at Awake, then flips them all through SetShown as the bus reports
 * boarding and landing, which it hears only between OnEnable and OnDisable.
 */
#include "feedback/activate_state_effect.h"

#include <algorithm>

#include "events/event_bus.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

void ActivateStateEffect::Awake() {
    auto holdsThis = [this](SceneObject* o) {
        if (!o || !transform().IsChildOf(&o->transform())) return false;
        Log::Error("ActivateStateEffect on " + gameObject().name + " cannot hide " + o->name + ", which holds it itself");
        return true;
    };
    objects.erase(std::remove_if(objects.begin(), objects.end(), holdsThis), objects.end());
    // Runs after the erase, so a refused holder is never deactivated.
    SetShown(false);
}

void ActivateStateEffect::OnEnable() { EventBusSystem::EventBus::Subscribe(this); }

void ActivateStateEffect::OnDisable() { EventBusSystem::EventBus::Unsubscribe(this); }

void ActivateStateEffect::SetShown(bool shown) {
    for (SceneObject* o : objects)
        if (o) o->SetActive(shown);
}
