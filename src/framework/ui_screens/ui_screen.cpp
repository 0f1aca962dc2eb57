/*
 * Switches a screen's visual root and its listed elements, by hand or when a state in statesMap is
 * entered.
 */
#include "framework/ui_screens/ui_screen.h"

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Tolvar {

void UIScreen::Awake() {
    if (getScreenFromChild) {
        const Transform& own = transform();
        // Without children this clears even a root set in the level; Open() and Close() then
        // switch only the listed elements.
        screen = own.childCount() > 0 ? &own.GetChild(0)->gameObject() : nullptr;
    }
    if (!screen) Log::Error("UIScreen on " + gameObject().name + " has no screen object to show");
    statesMap.clear();
    statesMap.insert(statesToOpenWith.begin(), statesToOpenWith.end());
}

void UIScreen::Open() {
    for (SceneObject* element : elementsToHideOnOpen)
        if (element) element->SetActive(false);
    // Done last, so the root ends up active even if it is also listed above.
    if (screen) screen->SetActive(true);
}

void UIScreen::Close() {
    for (SceneObject* element : elementsToShowOnHide)
        if (element) element->SetActive(true);
    if (screen) screen->SetActive(false);
}

void UIScreen::TryOpenWithState(GameStateID id) {
    if (shouldOpenWithState && statesMap.contains(id)) Open();
}

}  // namespace Tolvar
