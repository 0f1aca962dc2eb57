#pragma once
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/bootstrap.h"
#include "framework/game_state_id.h"
#include "framework/singleton.h"
#include "framework/type_name.h"
#include "framework/ui_screens/ui_screen.h"

namespace Tolvar {

/// Shows the screens of the current game state. On its first frame, which comes before
/// Bootstrap's (kExecutionOrder), it takes on every active UIScreen, offers the screens of
/// UIScreen subclasses to injection, closes every screen, and from then on closes all screens
/// whenever a state is left and opens the new state's screens when it is entered. So after any
/// change exactly the new state's screens are open; one opened by hand closes at the next change.
/// Screens whose objects are inactive when it starts are not managed.
class UIManager final : public Singleton<UIManager> {
public:
    static constexpr int kExecutionOrder = Bootstrap::kExecutionOrder - 1000;

    UIManager() { executionOrder = kExecutionOrder; }

    /// Two active screens of one subclass are a scene error: the start fails.
    void Start() override;
    void OnDestroy() override;

    /// Close() on every managed screen, in scene order.
    static void CloseAllScreens();
    /// TryOpenWithState(id) on every managed screen, in scene order.
    static void TryOpenScreenWithState(GameStateID id);

    /// Opens / closes the active screen of class T, if there is one.
    template <class T>
    static void OpenScreen() {
        if (UIScreen* s = Find(typeid(T))) s->Open();
    }
    template <class T>
    static void CloseScreen() {
        if (UIScreen* s = Find(typeid(T))) s->Close();
    }
    /// The active screen of class T; throws when there is none.
    template <class T>
    static T& GetUIScreen() {
        UIScreen* s = Find(typeid(T));
        if (!s) throw std::out_of_range("UIManager has no active screen of class " + ClassName<T>());
        return static_cast<T&>(*s);
    }

    /// The managed screens in scene order (a destroyed one reads as null).
    const std::vector<WeakRef<UIScreen>>& Screens() const { return uiScreens; }

private:
    static UIScreen* Find(const std::type_info& type);
    void OnStateEnter(GameStateID id) { TryOpenScreenWithState(id); }
    void OnStateExit(GameStateID) { CloseAllScreens(); }

    // Screens of UIScreen subclasses, by concrete class.
    std::unordered_map<std::type_index, WeakRef<UIScreen>> uiScreensByType;
    // Every managed screen, in scene order.
    std::vector<WeakRef<UIScreen>> uiScreens;
    WeakRef<Bootstrap> listened;
};

}  // namespace Tolvar
