#include "fishing/stack_trigger_listener.h"

#include "fishing/fish_component.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

void StackTriggerListener::TriggerEnter(Collider& collider) {
    // Only the collider's own object: a fish's body parts do not stand in for the fish. An item a
    // stack already holds is never taken by another one.
    IStackableItem* item = collider.gameObject().GetComponent<IStackableItem>();
    if (!item || item->IsItemSelected()) return;
    // A fish an animal has picked as its meal is the animal's, hunted or in its mouth: taken by the
    // boat it would leave the animal hunting a fish that is gone.
    if (const FishComponent* fish = collider.gameObject().GetComponent<FishComponent>(); fish && fish->IsEating()) return;
    if (item->StackType() == stackType) itemFounded(*item);
}
