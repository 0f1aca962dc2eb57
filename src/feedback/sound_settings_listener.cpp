#include "feedback/sound_settings_listener.h"

#include "events/event_bus.h"
#include "feedback/settings_data.h"
#include "platform/audio/audio.h"

namespace Snippets::Settings {

void SoundSettingsListener::OnEnable() {
    EventBusSystem::EventBus::Subscribe(this);
    // A flip made while this was disabled is in the store, not in an event it heard.
    Audio::SetMuted(!SettingsData().SoundState());
}

void SoundSettingsListener::OnDisable() { EventBusSystem::EventBus::Unsubscribe(this); }

void SoundSettingsListener::SoundStateChanged(bool isOn) { Audio::SetMuted(!isOn); }

}  // namespace Snippets::Settings
