#pragma once
#include <map>
#include <memory>
#include <vector>

#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "feedback/effect_configuration.h"
#include "platform/scene/component.h"
#include "pooling/pool.h"
#include "pooling/temporary_mono_pooled.h"

/// Plays short-lived effects asked for through the bus (a splash where an animal enters the water,
/// a burst where one is bought or upgraded). Each kind has its own pool, started with one object;
/// an effect goes back to its pool by itself when its lifetime is over. Splashes sit on the water's
/// surface whatever the height of the object that asked for them.
class EffectSpawner : public Component, public EventBusSystem::Subscribes<ISpawnEffect> {
public:
    /// Objects made for each kind before play.
    static constexpr int kPrefilled = 1;

    // ---- Set in the level
    /// Its height is the water surface's.
    Transform* water = nullptr;
    /// One per kind; a kind listed twice is refused at creation.
    std::vector<EffectConfiguration> effectConfigurations;

    /// Builds one pool per configured kind, its objects under this spawner.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Places an effect of `effectType` at the x and z of `position`, at the water's height when
    /// `inWater`, else at the height of `position`, turned as `position` is. A kind without a
    /// configuration is an error.
    void SpawnEffect(EffectType effectType, Transform& position, bool inWater) override;

    /// The pool of a kind, or nullptr.
    Pool<TemporaryMonoPooled>* PoolOf(EffectType effectType) const;

private:
    std::map<EffectType, std::unique_ptr<Pool<TemporaryMonoPooled>>> effectPools;
};
