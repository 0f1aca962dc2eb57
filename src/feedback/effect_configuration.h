#pragma once
#include "events/game_types.h"
#include "platform/scene/world.h"

/// One kind of visual effect: the template its pooled objects are cloned from (its root carries a
/// TemporaryMonoPooled with the effect's lifetime) and the kind it plays for.
class EffectConfiguration {
public:
    Prefab effect;
    ::EffectType effectType = ::EffectType::EnemyToWater;

    const Prefab& Effect() const { return effect; }
    ::EffectType EffectType() const { return effectType; }
};
