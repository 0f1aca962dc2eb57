#pragma once
#include <unordered_set>
#include <vector>

#include "framework/game_state_id.h"
#include "framework/ui_screens/i_ui_screen.h"
#include "platform/scene/component.h"

namespace Tolvar {

/// One screen of the user interface: a visual root that opening activates and closing
/// deactivates, and the game states in which it opens by itself. The UIManager closes every
/// screen whenever a state is left and opens those of the new state when it is entered.
///
/// A subclass is offered to the game systems by injection (see GameSystemWithScreen), so a system
/// can hold its screen by its own type; at most one active screen per subclass.
class UIScreen : public Component, public IUIScreen {
public:
    // ---- Set in the level
    /// Open by itself when one of statesToOpenWith is entered.
    bool shouldOpenWithState = false;
    /// Take the visual root from the first child at creation, whatever `screen` says.
    bool getScreenFromChild = true;
    /// The visual root.
    SceneObject* screen = nullptr;
    std::vector<GameStateID> statesToOpenWith;
    /// Deactivated on every Open().
    std::vector<SceneObject*> elementsToHideOnOpen;
    /// Activated on every Close().
    std::vector<SceneObject*> elementsToShowOnHide;

    /// statesToOpenWith as a set, built at creation.
    std::unordered_set<GameStateID> statesMap;

    void Awake() override;

    /// Hides elementsToHideOnOpen, then shows the screen.
    void Open() override;
    /// Shows elementsToShowOnHide, then hides the screen.
    void Close() override;
    /// Called once by the manager when it takes the screen on (subclasses hook their buttons here).
    virtual void Subscribe() {}

    /// Opens the screen when it opens with states and `id` is one of them.
    void TryOpenWithState(GameStateID id);
};

}  // namespace Tolvar
