#pragma once
#include "framework/singleton.h"

namespace Tolvar {

/// A single instance that survives scene loads. Unlike Singleton, the first instance stays: a
/// later one removes its own object, silently.
template <class T>
class DontDestroySingleton : public Singleton<T> {
public:
    void Awake() override {
        if (Singleton<T>::InstanceIn(this->world())) {
            this->world().DestroyImmediate(this->gameObject());
            return;
        }
        this->SetInstance(static_cast<T*>(this));
        // Only roots are kept across loads, so detach first.
        this->transform().SetParent(nullptr);
        this->gameObject().dontDestroyOnLoad = true;
    }
};

}  // namespace Tolvar
