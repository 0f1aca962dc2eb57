#pragma once
// The game's event interfaces. Each one is a list on the event bus: a subscriber implements the
// interface (declaring it through Subscribes<...>) and a raiser calls one of its methods on every
// subscriber. All are handled synchronously on the raiser's frame.
#include "events/game_types.h"
#include "events/global_subscriber.h"

class Transform;

/// The player boards the boat (ToShip) or goes ashore (ToWalk).
class IChangeStateSystem : public EventBusSystem::EventInterface<IChangeStateSystem> {
public:
    virtual void ToShip() = 0;
    virtual void ToWalk() = 0;
};

/// A request to show a visual effect at a scene object; inWater tells a splash from a land effect.
class ISpawnEffect : public EventBusSystem::EventInterface<ISpawnEffect> {
public:
    virtual void SpawnEffect(EffectType effectType, Transform& position, bool inWater) = 0;
};

/// The player's fish level (or a zone level) changed.
class IUpdateFishLevel : public EventBusSystem::EventInterface<IUpdateFishLevel> {
public:
    virtual void UpdateLevel() = 0;
};

/// The player's money changed.
class IUpdateMoney : public EventBusSystem::EventInterface<IUpdateMoney> {
public:
    virtual void MoneyUpdated() = 0;
};

/// An animal of this kind was bought or upgraded.
class IBuyZoo : public EventBusSystem::EventInterface<IBuyZoo> {
public:
    virtual void UpdateZoo(ZooType zooType) = 0;
};

/// A zone of the zoo was opened.
class IBuyZone : public EventBusSystem::EventInterface<IBuyZone> {
public:
    virtual void UpdateZone() = 0;
};

/// The tutorial's fish hint.
class IFishTutorial : public EventBusSystem::EventInterface<IFishTutorial> {
public:
    virtual void ShowFish() = 0;
};

/// The player switched the game's sound on or off in the settings panel. Whatever plays sound
/// obeys it; the choice is kept in stored settings (Snippets::Settings::SettingsData) for the
/// next start.
class ISoundStateChanged : public EventBusSystem::EventInterface<ISoundStateChanged> {
public:
    virtual void SoundStateChanged(bool isOn) = 0;
};

/// The player switched haptic feedback on or off, in the settings panel or with the vibration
/// button (the haptics switch itself has already been set); the other one keeps its record and
/// icon in step.
class IHapticStateChanged : public EventBusSystem::EventInterface<IHapticStateChanged> {
public:
    virtual void HapticStateChanged(bool isOn) = 0;
};
