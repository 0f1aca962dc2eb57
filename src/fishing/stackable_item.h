#pragma once
#include "fishing/i_stackable_item.h"
#include "platform/scene/component.h"

/// The stackable side of a scene object (every fish carries one). While a stack holds it, its
/// physics body is kinematic and its collider a trigger, so that the stack's tweens move it freely
/// and it pushes nothing on the way.
class StackableItem : public Component, public IStackableItem {
public:
    // Set in the level data.
    ::StackType stackType = ::StackType::Fish;
    bool isCustomScale = false;
    Vector3 scale{1, 1, 1};

    bool IsCustomScale() const override { return isCustomScale; }
    Vector3 Scale() const override { return scale; }
    ::Transform& Transform() const override { return transform(); }
    ::StackType StackType() const override { return stackType; }
    bool IsItemSelected() const override { return isItemSelected; }
    StackComponent* AttachedStack() const override { return attachedStack; }
    /// True once ToStack has handed the item over, false again after Detach.
    bool IsAttached() const { return isAttached; }

    void ToStack(StackComponent& stackComponent) override;
    void Detach() override;

private:
    bool isItemSelected = false;
    bool isAttached = false;
    StackComponent* attachedStack = nullptr;
};
