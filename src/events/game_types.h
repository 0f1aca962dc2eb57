#pragma once
// Small enumerations shared by the event interfaces and the systems that raise and handle them.
#include <cstdint>

// ZooType (the animal kinds, whose names appear in analytics design events) lives with the saved
// zoo record; one definition, so that code may see the record and the event interfaces together.
#include "framework/save/zoo_configuration_save.h"

/// The kinds of visual effect the effect spawner can place.
enum class EffectType : std::int32_t { EnemyToWater = 0, EnemyAttack = 1, EnemyLevelUp = 2 };

/// The enumerator's own name ("cat", "EnemyLevelUp"); "unknown" for a value outside the enumeration.
constexpr const char* ToString(ZooType type) {
    switch (type) {
        case ZooType::cat: return "cat";
        case ZooType::dog: return "dog";
        case ZooType::beaver: return "beaver";
    }
    return "unknown";
}

constexpr const char* ToString(EffectType type) {
    switch (type) {
        case EffectType::EnemyToWater: return "EnemyToWater";
        case EffectType::EnemyAttack: return "EnemyAttack";
        case EffectType::EnemyLevelUp: return "EnemyLevelUp";
    }
    return "unknown";
}
