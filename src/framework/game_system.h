#pragma once
// Game systems: scene components that follow the game states. A system overrides only the
// callbacks it needs; the game state calls a callback only on the systems whose class overrides it.
//
// Every concrete system class names itself once with TOLVAR_GAME_SYSTEM(Class) (anywhere in the
// class body). That registers the class: which of the nine callbacks it overrides (decided at
// compile time) and which fields it offers to injection (see injection_fields.h). A class that
// forgets it does not compile (SystemClass() stays pure virtual). The callbacks must be public.
#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/injection_fields.h"
#include "framework/type_name.h"
#include "platform/scene/component.h"

namespace Tolvar {

class PlayerData;
class GameConfig;
class GameData;
class GameSystem;
class GameSystemLists;

/// The callback interface of a game system, in slot order.
class IGameSystem {
public:
    virtual ~IGameSystem() = default;
    virtual void OnGameStart() = 0;
    virtual void OnStateEnter() = 0;
    virtual void OnInit() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnLateUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
    virtual void OnCustomTick() = 0;
    virtual void OnStateExit() = 0;
    virtual void OnGameEnd() = 0;
};

/// The nine callbacks, in the slot order of IGameSystem.
enum class SystemCallback : int {
    OnGameStart,
    OnStateEnter,
    OnInit,
    OnUpdate,
    OnLateUpdate,
    OnFixedUpdate,
    OnCustomTick,
    OnStateExit,
    OnGameEnd,
};
inline constexpr int kSystemCallbackCount = 9;
using CallbackFlags = std::array<bool, kSystemCallbackCount>;

/// What the framework knows of one concrete system class; built once per class.
class GameSystemClass {
public:
    template <class T>
    static const GameSystemClass& Of();

    const std::type_info& type() const { return *type_; }
    const std::string& name() const { return name_; }
    bool Overrides(SystemCallback c) const { return overrides_[static_cast<int>(c)]; }
    const CallbackFlags& overrides() const { return overrides_; }
    const InjectionFields& fields() const { return fields_; }

    /// A callback counts as overridden when `&T::Callback` is no longer GameSystem's empty body.
    template <class T>
    static constexpr CallbackFlags OverridesOf();

private:
    const std::type_info* type_ = nullptr;
    std::string name_;
    CallbackFlags overrides_{};
    InjectionFields fields_;
};

/// Base of every game system. The shared fields are filled by injection before the first callback.
/// IGameSystem comes first among the bases: the states call systems through it, and as the primary
/// base its calls need no this-adjusting thunk (which, with many system classes, cost several
/// times the call itself).
class GameSystem : public IGameSystem, public Component {
public:
    GameSystem() = default;
    ~GameSystem() override;

    void OnCustomTick() override {}
    void OnFixedUpdate() override {}
    void OnGameEnd() override {}
    void OnGameStart() override {}
    void OnInit() override {}
    void OnLateUpdate() override {}
    void OnStateEnter() override {}
    void OnStateExit() override {}
    void OnUpdate() override {}

    /// Supplied by TOLVAR_GAME_SYSTEM in each concrete class.
    virtual const GameSystemClass& SystemClass() const = 0;

    /// Registers player, config and game; classes below add their own fields.
    static void RegisterInjections(InjectionFields& fields);

protected:
    PlayerData* player = nullptr;
    GameConfig* config = nullptr;
    GameData* game = nullptr;

private:
    friend class GameSystemLists;
    // The per-callback lists that hold this system, so that a destroyed system leaves them
    // instead of dangling there. Lists that go first take themselves off.
    std::vector<GameSystemLists*> memberships_;
};

template <class T>
constexpr CallbackFlags GameSystemClass::OverridesOf() {
    using Base = void (GameSystem::*)();
    return {
        !std::is_same_v<decltype(&T::OnGameStart), Base>,  !std::is_same_v<decltype(&T::OnStateEnter), Base>,
        !std::is_same_v<decltype(&T::OnInit), Base>,       !std::is_same_v<decltype(&T::OnUpdate), Base>,
        !std::is_same_v<decltype(&T::OnLateUpdate), Base>, !std::is_same_v<decltype(&T::OnFixedUpdate), Base>,
        !std::is_same_v<decltype(&T::OnCustomTick), Base>, !std::is_same_v<decltype(&T::OnStateExit), Base>,
        !std::is_same_v<decltype(&T::OnGameEnd), Base>,
    };
}

template <class T>
const GameSystemClass& GameSystemClass::Of() {
    static_assert(std::is_base_of_v<GameSystem, T>, "game systems derive from Tolvar::GameSystem");
    static const GameSystemClass cls = [] {
        GameSystemClass c;
        c.type_ = &typeid(T);
        c.name_ = ClassName<T>();
        c.overrides_ = OverridesOf<T>();
        GameSystem::RegisterInjections(c.fields_);
        if (&T::RegisterInjections != &GameSystem::RegisterInjections) T::RegisterInjections(c.fields_);
        return c;
    }();
    return cls;
}

}  // namespace Tolvar

/// Registers a concrete game-system class; put it once in the class body.
#define TOLVAR_GAME_SYSTEM(Class)           \
    friend class ::Tolvar::GameSystemClass; \
    const ::Tolvar::GameSystemClass& SystemClass() const override { return ::Tolvar::GameSystemClass::Of<Class>(); }
