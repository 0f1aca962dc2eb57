#pragma once
#include <string>
#include <typeinfo>

#include "platform/scene/world.h"
#include "pooling/pool_interfaces.h"

namespace FactoryMonoObjectDetail {
/// The short name of a type, as the error message shows it ("FishComponent").
std::string TypeName(const std::type_info& type);
/// Puts an empty container named after the template under `parent`.
Transform& CreateContainer(const Prefab& prefab, Transform* parent);
/// Removes a clone that lacks the requested component and throws the factory's error.
[[noreturn]] void FailMissingComponent(SceneObject& clone, const Prefab& prefab, const std::type_info& type);
}  // namespace FactoryMonoObjectDetail

/// Makes scene components by cloning a template object. Every clone sits under one container
/// object, created with the factory under `parent` and named after the template, and starts
/// deactivated (a pool activates it on Pull).
template <class T>
class FactoryMonoObject final : public IFactory<T> {
public:
    FactoryMonoObject(const Prefab& prefab, Transform* parent)
        : _template(prefab), _parent(&FactoryMonoObjectDetail::CreateContainer(prefab, parent)) {}

    /// Fails with "The requested object is missing from the prefab {type} >> {template}" when the
    /// clone has no T (the clone is then removed again).
    T* CreatePoolObject() override {
        SceneObject& clone = _parent->gameObject().world().Instantiate(_template, _parent);
        T* component = clone.GetComponent<T>();
        if (!component) FactoryMonoObjectDetail::FailMissingComponent(clone, _template, typeid(T));
        clone.SetActive(false);
        return component;
    }

    /// The container of all clones of this factory.
    Transform* Container() const { return _parent; }

private:
    const Prefab _template;
    Transform* const _parent;
};
