/*
 * Answers effect requests from the bus with pooled objects. Awake turns the configurations into a
 * map from kind to pool, and SpawnEffect looks the kind up there, pulls an object, places it and
 * plays a matching sound.
 */
#include "feedback/effect_spawner.h"

#include <stdexcept>
#include <string>

#include "events/event_bus.h"
#include "platform/audio/audio.h"
#include "pooling/factory_mono_object.h"

void EffectSpawner::Awake() {
    for (const EffectConfiguration& c : effectConfigurations) {
        if (effectPools.count(c.EffectType()))
            throw std::invalid_argument(std::string("EffectSpawner on ") + gameObject().name +
                                        ": two effect configurations for " + ::ToString(c.EffectType()));
        auto factory = std::make_unique<FactoryMonoObject<TemporaryMonoPooled>>(c.Effect(), &transform());
        // The pool takes over the factory, and the map owns the pool, so both last as long as this
        // spawner.
        effectPools.emplace(c.EffectType(), std::make_unique<Pool<TemporaryMonoPooled>>(std::move(factory), kPrefilled));
    }
}

void EffectSpawner::OnEnable() { EventBusSystem::EventBus::Subscribe(this); }

void EffectSpawner::OnDisable() { EventBusSystem::EventBus::Unsubscribe(this); }

Pool<TemporaryMonoPooled>* EffectSpawner::PoolOf(EffectType effectType) const {
    auto it = effectPools.find(effectType);
    return it == effectPools.end() ? nullptr : it->second.get();
}

void EffectSpawner::SpawnEffect(EffectType effectType, Transform& position, bool inWater) {
    Pool<TemporaryMonoPooled>* pool = PoolOf(effectType);
    if (!pool)
        throw std::out_of_range(std::string("EffectSpawner on ") + gameObject().name + " has no effect of kind " +
                                ::ToString(effectType));
    TemporaryMonoPooled* effect = pool->Pull();
    const Vector3 at = position.position();
    // Needs `water` only for splashes: with the water at 0.5 and the requester at 3, a splash sits
    // at 0.5 and a land effect at 3.
    const float height = inWater ? water->position().y : at.y;
    Transform& t = effect->transform();
    t.SetPosition(Vector3(at.x, height, at.z));
    t.SetRotation(position.rotation());
    // The water test comes first, so a level-up in water splashes instead of playing LevelUp; an
    // attack on land is silent.
    if (inWater || effectType == EffectType::EnemyToWater) Audio::Play(SoundId::Splash);
    else if (effectType == EffectType::EnemyLevelUp) Audio::Play(SoundId::LevelUp);
}
