#pragma once
// Turns pointer presses into UI actions. A press released over the same button it began on clicks
// that button; a press that lands on any screen-space graphic that catches presses (or a button)
// belongs to the UI, so the joystick ignores it. The element on top takes the press: the higher
// canvas sortingOrder first, then the later one in scene order (drawn last).
//
// One per world is enough; it runs early in the frame so that clicks are handled before game code.
#include "platform/input/input.h"
#include "platform/scene/component.h"

class Button;
class SceneObject;

class UIEventSystem : public Component, public IPointerFilter {
public:
    UIEventSystem() { executionOrder = -1000; }

    /// The button the top element under the point belongs to (itself or an ancestor), or nullptr.
    Button* ButtonAt(Vector2 screenPoint) const;
    /// The top screen-space element under the point that catches presses, or nullptr.
    SceneObject* TopElementAt(Vector2 screenPoint) const;
    bool IsPointerOverUI(Vector2 screenPoint) const override { return TopElementAt(screenPoint) != nullptr; }
    /// The button of the press in progress, if it began on one.
    Button* pressedButton() const { return pressed_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(Vector2 at);
    void Release(Vector2 at);
    WeakRef<Button> pressed_;
};
