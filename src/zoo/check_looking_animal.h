#pragma once
#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "platform/scene/component.h"

class Image;

/// An image that shows faintly (30 %) while the player is on the boat and not at all on land.
class CheckLookingAnimal : public Component, public EventBusSystem::Subscribes<IChangeStateSystem> {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kAboardAlpha = 0.3f;

    // ---- Set in the level
    Image* image = nullptr;

    /// Fades out, then listens for good.
    void Start() override;
    void OnDisable() override { StopAllRoutines(); }

    void ToShip() override;
    void ToWalk() override;

private:
    void FadeTo(float alpha);
};
