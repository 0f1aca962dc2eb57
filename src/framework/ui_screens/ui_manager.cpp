/*
 * Collects the scene's active screens at start, offers those of a UIScreen subclass for injection,
 * and forwards Bootstrap's state events to them. The static methods work on the current instance
 * and do nothing, or return null, when there is none.
 */
#include "framework/ui_screens/ui_manager.h"

#include <string>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Tolvar {

void UIManager::Start() {
    Bootstrap* bootstrap = &Bootstrap::InScene("UIManager");

    const std::vector<UIScreen*> screens = world().FindAll<UIScreen>();
    std::unordered_map<std::type_index, WeakRef<UIScreen>> byType;
    for (UIScreen* s : screens) {
        // A plain UIScreen has no class of its own to be looked up by, so several may coexist.
        // They still join uiScreens and are closed and opened with the rest.
        if (typeid(*s) == typeid(UIScreen)) continue;
        auto [it, added] = byType.emplace(std::type_index(typeid(*s)), s);
        if (!added)
            throw std::runtime_error("Two active screens of class " + ShortClassName(typeid(*s)) + ": on '" +
                                     it->second->gameObject().name + "' and '" + s->gameObject().name + "'");
    }
    // Stored only after the duplicate check, so a throw above leaves both members as they were.
    uiScreens.assign(screens.begin(), screens.end());
    uiScreensByType = std::move(byType);

    // In scene order, so that the offers (and what injection picks) do not depend on hashing.
    for (UIScreen* s : screens) {
        if (typeid(*s) == typeid(UIScreen)) continue;
        bootstrap->itemsToInject.emplace_back(s);
        s->Subscribe();
    }
    bootstrap->StateEnterEvent.Add(this, &UIManager::OnStateEnter);
    bootstrap->StateExitEvent.Add(this, &UIManager::OnStateExit);
    // Remembered so that OnDestroy unsubscribes from this very Bootstrap, if it still exists.
    listened = bootstrap;
    CloseAllScreens();
}

void UIManager::OnDestroy() {
    if (Bootstrap* bootstrap = listened.get()) {
        bootstrap->StateEnterEvent.RemoveAll(this);
        bootstrap->StateExitEvent.RemoveAll(this);
    }
    // The base class clears the instance slot, which this override would otherwise skip.
    Singleton<UIManager>::OnDestroy();
}

void UIManager::CloseAllScreens() {
    UIManager* manager = Instance();
    if (!manager) return;
    for (const WeakRef<UIScreen>& s : manager->uiScreens)
        if (s) s->Close();
}

void UIManager::TryOpenScreenWithState(GameStateID id) {
    UIManager* manager = Instance();
    if (!manager) return;
    for (const WeakRef<UIScreen>& s : manager->uiScreens)
        if (s) s->TryOpenWithState(id);
}

// Matches the exact class only: asking for a base class of a registered screen finds nothing.
UIScreen* UIManager::Find(const std::type_info& type) {
    UIManager* manager = Instance();
    if (!manager) return nullptr;
    auto it = manager->uiScreensByType.find(std::type_index(type));
    return it == manager->uiScreensByType.end() ? nullptr : it->second.get();
}

}  // namespace Tolvar
