#include "pooling/mono_pooled.h"

#include "platform/scene/scene_object.h"

void MonoPooled::Initialize() { gameObject().SetActive(true); }

void MonoPooled::ReturnToPool() {
    // destroyed() as well: a subclass that overrides OnDestroy without calling ours still refuses.
    if (_isDisabled || destroyed()) return;
    ReturnedToPool.Invoke(*this);
    gameObject().SetActive(false);
    if (_pool) _pool->Push(this);
}

void MonoPooled::OnDestroy() { _isDisabled = true; }
