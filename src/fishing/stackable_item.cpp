#include "fishing/stackable_item.h"

#include "fishing/stack_component.h"

void StackableItem::ToStack(StackComponent& stackComponent) {
    attachedStack = &stackComponent;
    isItemSelected = true;
    stackComponent.Attach(*this);
    isAttached = true;
}

void StackableItem::Detach() {
    isAttached = false;
    attachedStack = nullptr;
    isItemSelected = false;
}
