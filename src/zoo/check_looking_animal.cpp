/*
 * Fades one image through a shared helper, beginning with a fade to zero so that it stays hidden
 * until the first board event.
 */
#include "zoo/check_looking_animal.h"

#include "events/event_bus.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

void CheckLookingAnimal::Start() {
    FadeTo(0.0f);
    EventBusSystem::EventBus::Subscribe(this);
}

void CheckLookingAnimal::ToShip() { FadeTo(kAboardAlpha); }

void CheckLookingAnimal::ToWalk() { FadeTo(0.0f); }

void CheckLookingAnimal::FadeTo(float alpha) {
    Tween::Fade(&image->color, alpha, kFadeSeconds).SetTarget(static_cast<const Component*>(image));
}
