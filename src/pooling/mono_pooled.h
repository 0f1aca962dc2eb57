#pragma once
#include "platform/event/event.h"
#include "platform/scene/component.h"
#include "pooling/pool_interfaces.h"

/// A scene component that lives in a pool and goes back on an explicit ReturnToPool().
/// Pulled: its object is activated. Returned: ReturnedToPool is raised, then the object is
/// deactivated and pushed back. A component being destroyed refuses to return.
class MonoPooled : public Component, public IPooledObject {
public:
    void SetParentPool(IPool<>* pool) final { _pool = pool; }
    using IPooledObject::SetParentPool;
    void Initialize() override;
    void ReturnToPool() override;
    void OnDestroy() override;

    /// A spare reference for users; the pool never reads it.
    Transform* TransformParent() const { return _transformParent; }
    void SetTransformParent(Transform* value) { _transformParent = value; }

    /// Raised with this object as it goes back, while it is still active.
    Event<MonoPooled&> ReturnedToPool;

private:
    bool _isDisabled = false;
    IPool<>* _pool = nullptr;
    Transform* _transformParent = nullptr;
};
