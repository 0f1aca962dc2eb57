#include "fishing/stack_trigger_listener.h"

#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

void StackTriggerListener::TriggerEnter(Collider& collider) {
    // Only the collider's own object: a fish's body parts do not stand in for the fish. An item a
    // stack already holds is never taken by another one.
    IStackableItem* item = collider.gameObject().GetComponent<IStackableItem>();
    if (!item || item->IsItemSelected()) return;
    if (item->StackType() == stackType) itemFounded(*item);
}
