#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

class World;

namespace detail {
enum Pass : unsigned { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
// A pass is needed exactly when the class (or a base below Component) declares the method:
// then &T::Update no longer has the type void (Component::*)().
template <class T>
constexpr unsigned PassesOf() {
    unsigned p = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) p |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) p |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) p |= kFixedUpdate;
    return p;
}
}  // namespace detail

/// A node of the scene: a transform, components, an active flag, a name, a tag and a layer.
/// The world owns every object; destroy them through World (Destroy is deferred to the end of the frame).
class SceneObject {
public:
    SceneObject(World& world, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(const std::string& t) const { return tag == t; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }
    bool dontDestroyOnLoad = false;

    /// Adds a component. Outside a world batch it awakes at once (when the object is active).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), detail::PassesOf<T>());
        return ref;
    }
    /// Adds a component and lets `configure` fill its fields before Awake runs.
    template <class T, class F>
    T& AddComponentWith(F&& configure) {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        configure(ref);
        Attach(std::move(owned), detail::PassesOf<T>());
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    /// Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (Transform* c : transform_.children()) c->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Physics delivers contacts through these (to live components of this object only).
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);
    void SendCollisionEnter(Collider& other);
    void SendCollisionExit(Collider& other);

    /// Recomputes activeInHierarchy for this subtree and runs the enable/disable callbacks that follow.
    void RefreshActiveInHierarchy();

private:
    friend class World;
    friend class Component;
    void Attach(std::unique_ptr<Component> c, unsigned passes);

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;  // in the world's deferred destroy queue
    size_t index_ = 0;  // slot in the world's object list
};
