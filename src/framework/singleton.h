#pragma once
#include <string>

#include "framework/type_name.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Tolvar {

/// One instance per class in the scene: a new instance removes every other active one it finds
/// when it is created, so the instance created last survives. `T` is the deriving class.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() { return instance_; }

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
        if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
    }

protected:
    static void SetInstance(T* value) { instance_ = value; }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace Tolvar
