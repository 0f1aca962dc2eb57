#pragma once
#include <vector>

#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "platform/scene/component.h"

class SceneObject;

/// Shows a group of objects only while the player sails: they appear when the player boards and
/// go when the player lands. The player starts ashore, so they are hidden when this awakes.
/// The objects must not be this component's own object or one above it (hiding them would
/// switch this component off for good); such entries are refused with an error.
class ActivateStateEffect final : public Component, public EventBusSystem::Subscribes<IChangeStateSystem> {
public:
    /// Scene references.
    std::vector<SceneObject*> objects;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ToShip() override { SetShown(true); }
    void ToWalk() override { SetShown(false); }

private:
    void SetShown(bool shown);
};
