#include "pooling/temporary_mono_pooled.h"

#include "platform/scene/scene_object.h"

void TemporaryMonoPooled::ReturnToPool() {
    // A destroyed effect is not handed out again: its memory goes at the end of the frame.
    if (destroyed()) return;
    ReadyToReturnPool.Invoke(*this);
    gameObject().SetActive(false);  // also stops a lifetime routine still waiting
    if (_pool) _pool->Push(this);
}

void TemporaryMonoPooled::Initialize() {
    if (destroyed()) return;
    gameObject().SetActive(true);
    if (gameObject().activeInHierarchy()) StartRoutine(Lifetime());
}

Routine TemporaryMonoPooled::Lifetime() {
    co_await WaitSeconds(timer);
    ReturnToPool();
}
