#pragma once
// A button: presses released over it click it (see UIEventSystem), and code may click it too.
#include "platform/event/event.h"
#include "platform/scene/component.h"

class Button : public Component {
public:
    Event<> onClick;
    /// A button that is not interactable still catches presses, but does not click.
    bool interactable = true;

    /// Whether a click now would fire: interactable, enabled and active.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    /// Raises onClick if the button is interactable; returns whether it did.
    bool Click();
};
