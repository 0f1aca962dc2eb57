#pragma once
// Lifecycle of a component, in the order the world calls it:
//   Awake       once, when its object is first active in the hierarchy (or at once when added to one)
//   OnEnable    after Awake, and whenever it becomes enabled and active again
//   Start       once, in the frame's start phase, before its first FixedUpdate / Update
//   FixedUpdate every physics step, Update every frame, LateUpdate after all updates and tweens
//   OnTriggerEnter/Exit, OnCollisionEnter/Exit  from the physics step
//   OnDisable   when it is disabled, its object deactivated, or before it is destroyed
//   OnDestroy   once, when destroyed (only if it had awoken)
// Routines started by a component stop when it is disabled or destroyed.
#include <memory>
#include <string>

#include "platform/routine/routine.h"

class SceneObject;
class Transform;
class Collider;
class World;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collider& other) {}
    virtual void OnCollisionExit(Collider& other) {}
    virtual void OnApplicationQuit() {}

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }
    bool destroyed() const { return destroyed_; }
    bool CompareTag(const std::string& tag) const;

    /// Lower runs earlier in every per-frame pass (and in Awake batches). Set before the component is added.
    int executionOrder = 0;

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// A weak handle that tells a destroyed component from a live one.
    std::shared_ptr<const bool> AliveToken();

    /// Diagnostic name of the concrete class.
    std::string TypeName() const;

private:
    friend class SceneObject;
    friend class World;
    void SetLive(bool live);

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;        // awoken, enabled and active in hierarchy
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;  // in the world's deferred destroy queue
    bool pendingAwake_ = false;
    unsigned passes_ = 0;      // which per-frame passes the concrete class overrides
    long long order_ = 0;      // creation sequence, to keep ties stable
    std::shared_ptr<bool> alive_;
};

/// Non-owning reference to a component that reads as null once the component is destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* c) : ptr_(c), token_(c ? c->AliveToken() : nullptr) {}  // NOLINT: implicit on purpose
    T* get() const { return token_ && *token_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const bool> token_;
};
