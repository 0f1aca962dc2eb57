#pragma once
#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "platform/scene/component.h"

namespace Snippets::Settings {

/// Keeps the game's sound where the settings panel's sound switch says: applies the stored switch
/// whenever it is enabled (the game's start among those times) and follows every flip at once.
/// One in the scene is enough; the panel itself need not be open, or even built.
class SoundSettingsListener final : public Component, public EventBusSystem::Subscribes<ISoundStateChanged> {
public:
    void OnEnable() override;
    void OnDisable() override;

    void SoundStateChanged(bool isOn) override;
};

}  // namespace Snippets::Settings
