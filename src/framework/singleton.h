#pragma once
#include <string>

#include "framework/type_name.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Tolvar {

/// One instance per class in the scene: a new instance removes every other active one it finds
/// when it is created, so the instance created last survives. `T` is the deriving class.
/// Each game has its own instance, kept in its world: Instance() answers for the current world.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        const World* world = World::CurrentOrNull();
        return world ? InstanceIn(*world) : nullptr;
    }
    static T* InstanceIn(const World& world) {
        const Slot* slot = world.FindContext<Slot>();
        return slot ? slot->instance : nullptr;
    }

    void Awake() override {
        for (T* other : world().template FindAll<T>()) {
            if (static_cast<Component*>(other) == this) continue;
            Log::Error("Found duplicate Singleton in scene hierarchy. Type of: " + ClassName<T>() +
                       " and GO name: " + other->gameObject().name + "!");
            world().DestroyImmediate(other->gameObject());
        }
        SetInstance(static_cast<T*>(this));
    }

    void OnApplicationQuit() override { SetInstance(nullptr); }

    // A destroyed instance must not stay reachable through Instance().
    void OnDestroy() override {
        if (Slot* slot = world().template FindContext<Slot>(); slot && slot->instance == static_cast<T*>(this))
            slot->instance = nullptr;
    }

protected:
    void SetInstance(T* value) { world().template Context<Slot>().instance = value; }

private:
    struct Slot {
        T* instance = nullptr;
    };
};

}  // namespace Tolvar
