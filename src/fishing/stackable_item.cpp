/*
 * Switches an item between loose physics and being carried, handing its flight to the stack that
 * takes it.
 */
#include "fishing/stackable_item.h"

#include "fishing/stack_component.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

void StackableItem::ToStack(StackComponent& stackComponent) {
    if (Rigidbody* body = gameObject().GetComponent<Rigidbody>()) body->isKinematic = true;
    if (Collider* collider = gameObject().GetComponent<Collider>()) collider->isTrigger = true;
    attachedStack = &stackComponent;
    isItemSelected = true;
    // The holder is recorded first, so AttachedStack and IsItemSelected already answer for this
    // stack while Attach runs; IsAttached turns true only afterwards.
    stackComponent.Attach(*this);
    isAttached = true;
}

void StackableItem::Detach() {
    isAttached = false;
    if (Rigidbody* body = gameObject().GetComponent<Rigidbody>()) body->isKinematic = false;
    if (Collider* collider = gameObject().GetComponent<Collider>()) collider->isTrigger = false;
    attachedStack = nullptr;
    isItemSelected = false;
}
