#pragma once
// An object offered to game systems by injection: a non-owning (or sharing) pointer that keeps the
// object's class, so that the injector can ask "does a field of type F accept this object?" without
// reflection.
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "framework/game_config.h"
#include "platform/scene/component.h"

namespace Tolvar {

class InjectionItem {
public:
    InjectionItem() = default;

    /// Offers `object` under its static type. Scene components and configurations (GameConfig and
    /// its subclasses) are offered under their own class whatever pointer they come through.
    template <class T>
    InjectionItem(T* object) {  // NOLINT: implicit, so that lists read `items.push_back(&asset)`
        Bind(object);
    }
    /// Offers `object` and keeps it alive for as long as the offer exists.
    template <class T>
    InjectionItem(std::shared_ptr<T> object) {  // NOLINT: implicit on purpose, as above
        Bind(object.get());
        owner_ = std::move(object);
    }

    bool empty() const { return object_ == nullptr; }
    /// The object's concrete class (the dynamic class for polymorphic objects).
    const std::type_info& type() const { return type_ ? *type_ : typeid(void); }
    const void* address() const { return object_; }

    /// The object as an F when F is its class or one of its public bases or interfaces; else null.
    template <class F>
    F* As() const {
        if (!object_) return nullptr;
        if constexpr (std::is_polymorphic_v<F>) {
            // These two come by base pointer (a screen as UIScreen*, a game's tuning as Bootstrap's
            // GameConfig*), so ask the live object.
            if (component_) return dynamic_cast<F*>(component_);
            if (config_) return dynamic_cast<F*>(config_);
        }
        // A thrown T* is caught by a handler for F* exactly when T* converts to F* (same class,
        // public unambiguous base, added const), which is the acceptance test we need. Injection
        // runs once at start-up, so the cost of a throw per test is paid there only.
        try {
            raise_(object_);
        } catch (F* accepted) {
            return accepted;
        } catch (...) {
        }
        return nullptr;
    }

    /// The object when its concrete class is exactly T; else null.
    template <class T>
    T* Exactly() const {
        if (!object_ || *type_ != typeid(T)) return nullptr;
        return As<T>();
    }

private:
    template <class T>
    void Bind(T* object) {
        object_ = const_cast<void*>(static_cast<const void*>(object));
        if (!object) return;
        if constexpr (std::is_polymorphic_v<T>) type_ = &typeid(*object);
        else type_ = &typeid(T);
        if constexpr (std::is_base_of_v<Component, T> && !std::is_const_v<T>) component_ = object;
        if constexpr (std::is_base_of_v<GameConfig, T> && !std::is_const_v<T>) config_ = object;
        raise_ = [](void* p) { throw static_cast<T*>(p); };
    }

    void* object_ = nullptr;
    const std::type_info* type_ = nullptr;
    Component* component_ = nullptr;
    GameConfig* config_ = nullptr;
    void (*raise_)(void*) = nullptr;
    std::shared_ptr<const void> owner_;
};

}  // namespace Tolvar
