/*
 * Links a zone to the event bus in both directions: its completion raises a board or land event,
 * and either event pauses it for a time.
 */
#include "player/ship_trigger_controller.h"

#include "events/event_bus.h"
#include "zones/trigger_zone.h"

using EventBusSystem::EventBus;

// The zone must be set before this runs; both registrations are undone in OnDisable, in reverse
// order.
void ShipTriggerController::OnEnable() {
    triggerZone->OnComplete.Add(this, &ShipTriggerController::OnTriggerActivated);
    EventBus::Subscribe(this);
}

void ShipTriggerController::OnDisable() {
    EventBus::Unsubscribe(this);
    triggerZone->OnComplete.Remove(this, &ShipTriggerController::OnTriggerActivated);
}

void ShipTriggerController::OnTriggerActivated() {
    if (changeType == StateChangeType::ToShip) EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToShip);
    else EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToWalk);
}

void ShipTriggerController::ToShip() { StartRoutine(Cooldown()); }

void ShipTriggerController::ToWalk() { StartRoutine(Cooldown()); }

Routine ShipTriggerController::Cooldown() {
    triggerZone->isPause = true;
    co_await WaitSeconds(coolDown);
    triggerZone->isPause = false;
}
