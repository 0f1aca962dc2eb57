#pragma once
#include <vector>

#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "framework/game_system.h"
#include "zoo/zoo_configuration.h"

class SceneObject;

/// Keeps the scene in step with the saved animals. On the first run it creates one record per
/// kind (cat, dog, beaver, all at level 0; stored with the next save); at start and after every
/// purchase it applies the saved levels: an animal of level 0 has its behaviour switched off, a
/// bought one has it on and shows the objects of its level (those that newly appear grow in over
/// 1 s, those shared with the level before stay as they are) and hides those of its other levels.
/// Five seconds into the first run that lasts that long it reports "first_game_launch", once per
/// installation, after saving the progress with the flag set.
class ZooInitializator final : public Tolvar::GameSystem, public EventBusSystem::Subscribes<IBuyZoo> {
    TOLVAR_GAME_SYSTEM(ZooInitializator)
public:
    /// Seconds into the run at which the first launch is reported.
    static constexpr float kFirstPlaySeconds = 5.0f;
    /// Seconds a newly shown level object takes to grow in.
    static constexpr float kGrowInSeconds = 1.0f;

    // ---- Set in the level
    std::vector<ZooConfiguration> zooConfigurations;

    void OnEnable() override;
    void OnDisable() override;

    void OnInit() override;
    /// Applies every animal's saved level to the scene (whichever kind was bought).
    void UpdateZoo(ZooType zooType) override;
    Routine CoolDownFirstPlay();  // 5 s after start, once per player: mark the first launch, save, report it

private:
    // Kept between calls so that applying the levels after a purchase does not allocate.
    std::vector<SceneObject*> show;
    std::vector<SceneObject*> hide;
};
