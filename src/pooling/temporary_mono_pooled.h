#pragma once
#include "platform/event/event.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "pooling/pool_interfaces.h"

/// A scene component that returns to its pool by itself `timer` seconds (scaled game time) after
/// each pull; the visual effects are of this kind. If its object is not active in the hierarchy
/// when pulled (an inactive container), no timer runs and it stays out until returned by hand.
class TemporaryMonoPooled : public Component, public IPooledObject {
public:
    /// Raised with this object as it goes back, while it is still active; then it is deactivated
    /// and pushed back.
    void ReturnToPool() final;
    void SetParentPool(IPool<>* pool) final { _pool = pool; }
    using IPooledObject::SetParentPool;
    void Initialize() override;

    /// Lifetime in seconds, scene data.
    float Timer() const { return timer; }
    void SetTimer(float value) { timer = value; }

    Event<TemporaryMonoPooled&> ReadyToReturnPool;

private:
    Routine Lifetime();

    float timer = 0;
    IPool<>* _pool = nullptr;
};
