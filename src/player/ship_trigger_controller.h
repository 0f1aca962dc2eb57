#pragma once
#include <cstdint>

#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "platform/scene/component.h"

class TriggerZone;

/// A shore pad: when its hold-to-activate zone completes it raises the board or the land event.
/// Every shore pad hears every such event, its own included, and pauses its zone for three
/// seconds, so the character cannot bounce straight back on the pad he just used.
class ShipTriggerController final : public Component, public EventBusSystem::Subscribes<IChangeStateSystem> {
public:
    enum class StateChangeType : std::int32_t { ToShip = 0, ToWalk = 1 };

    /// Seconds a shore pad stays paused after any board or land event.
    static constexpr float coolDown = 3.0f;

    // Set in the level.
    TriggerZone* triggerZone = nullptr;
    StateChangeType changeType = StateChangeType::ToShip;

    void OnEnable() override;
    void OnDisable() override;

    void OnTriggerActivated();
    void ToShip() override;
    void ToWalk() override;

private:
    Routine Cooldown();
};
