#pragma once
#include "fishing/i_stackable_item.h"
#include "platform/event/event.h"
#include "platform/scene/component.h"

class Collider;

/// Sits on an object with a trigger volume and reports free stackable items of one kind that
/// touch it, so that a trigger stack (the boat's) can pick them up. A fish that an animal has
/// picked to eat is not free.
class StackTriggerListener : public Component {
public:
    /// The kind of item reported (set in the level data).
    ::StackType stackType = ::StackType::Fish;
    /// Raised with each matching free item that enters the volume.
    Event<IStackableItem&> itemFounded;

    void OnTriggerEnter(Collider& other) override { TriggerEnter(other); }
    /// Reports the item on the collider's own object, if it is free and of the listened kind.
    virtual void TriggerEnter(Collider& collider);
};
