#pragma once
// Turns pointer presses into UI actions. A press released over the same button it began on clicks
// that button; a press that lands on any screen-space graphic that catches presses (or a button)
// belongs to the UI, so the joystick ignores it. The element on top takes the press: the higher
// canvas sortingOrder first, then the later one in scene order (drawn last).
//
// One per world is enough; it runs early in the frame so that clicks are handled before game code.
//
// A recorded session names the buttons it clicked (ClickedIn) and its replay clicks them by name
// (QueueTap) at the same moment of the same frame, whatever the screen's layout.
#include <span>
#include <string>
#include <vector>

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

    /// Clicks the button whose object is named `name` in the next Update, where a press let go
    /// over it would: the first interactable screen-space one in scene order. A tap that finds no
    /// such button is dropped with a warning.
    void QueueTap(std::string name);
    /// The names of the buttons that clicked in frame `frame` (the world's frameCount), in order;
    /// empty for any other frame.
    std::span<const std::string> ClickedIn(long long frame) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(Vector2 at);
    void Release(Vector2 at);
    void Clicked(Button& button);
    void Tap(const std::string& name);
    WeakRef<Button> pressed_;
    std::vector<std::string> taps_;
    std::vector<std::string> clicked_;
    long long clickedFrame_ = -1;
};
