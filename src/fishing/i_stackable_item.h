#pragma once
#include "fishing/stack_type.h"
#include "platform/math/vector.h"

class StackComponent;
class Transform;

/// Anything a StackComponent can carry. A stack parents the item under its anchor, flies it to a
/// grid cell and counts it once it has landed; the item remembers which stack holds it.
class IStackableItem {
public:
    virtual ~IStackableItem() = default;

    /// The item wants a scale of its own while it is stacked.
    virtual bool IsCustomScale() const = 0;
    /// That scale.
    virtual Vector3 Scale() const = 0;
    virtual ::Transform& Transform() const = 0;
    virtual ::StackType StackType() const = 0;
    /// Held by a stack (from ToStack until Detach).
    virtual bool IsItemSelected() const = 0;
    /// The stack holding the item, or nullptr.
    virtual StackComponent* AttachedStack() const = 0;

    /// Hands the item to `stackComponent`, which starts flying it in.
    virtual void ToStack(StackComponent& stackComponent) = 0;
    /// Lets go of the item's stack; the item stays where it is, under the same parent.
    virtual void Detach() = 0;
};
