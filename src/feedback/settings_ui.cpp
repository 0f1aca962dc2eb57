/*
 * Turns button clicks into stored switch flips, announces each flip and redraws both icons. The
 * working copy, `_data`, is first filled by Start or by an earlier click, and read again from the
 * store on each later enable. Icons are drawn through the weak references Start takes when it
 * binds the buttons, so nothing is drawn before then.
 */
#include "feedback/settings_ui.h"

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "platform/scene/scene_object.h"
#include "platform/services/haptics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Snippets::Settings {

namespace {
void ShowIcon(Button* button, const std::string& enabled, const std::string& disabled, bool on) {
    if (!button) return;
    if (Image* icon = button->gameObject().GetComponent<Image>()) icon->sprite = on ? enabled : disabled;
}
}  // namespace

void SettingsUI::Start() {
    _data.emplace();
    if (_soundButton) {
        _soundButton->onClick.Add(this, &SettingsUI::SwitchSound);
        boundSound_ = _soundButton;
    }
    if (_hapticButton) {
        _hapticButton->onClick.Add(this, &SettingsUI::SwitchHaptic);
        boundHaptic_ = _hapticButton;
    }
    ShowIcons();
}

void SettingsUI::OnEnable() {
    EventBusSystem::EventBus::Subscribe(this);
    if (!_data) return;  // the first frame reads them
    _data.emplace();
    ShowIcons();
}

void SettingsUI::OnDisable() { EventBusSystem::EventBus::Unsubscribe(this); }

void SettingsUI::HapticStateChanged(bool isOn) {
    if (!_data) return;  // the first frame shows what is stored
    _data->SetHapticState(isOn);
    ShowIcons();
}

// The weak references let a button be destroyed before the panel: it then reads as null and is
// skipped.
void SettingsUI::OnDestroy() {
    if (Button* b = boundSound_.get()) b->onClick.RemoveAll(this);
    if (Button* b = boundHaptic_.get()) b->onClick.RemoveAll(this);
}

void SettingsUI::SwitchSound() {
    if (!_data) _data.emplace();
    _data->SwitchSound();
    const bool on = _data->SoundState();
    OnSoundStateChanged(on);
    EventBusSystem::EventBus::RaiseEvent<ISoundStateChanged>([on](ISoundStateChanged& s) { s.SoundStateChanged(on); });
    ShowIcons();
}

void SettingsUI::SwitchHaptic() {
    if (!_data) _data.emplace();
    _data->SwitchHaptic();
    const bool on = _data->HapticState();
    // The service is set before anyone is told, because VibrationSystem's handler updates only its
    // record and icon. The panel, while subscribed, hears this raise too and merely sets the same
    // value again.
    Haptics::SetEnabled(on);
    OnHapticStateChanged(on);
    EventBusSystem::EventBus::RaiseEvent<IHapticStateChanged>([on](IHapticStateChanged& s) { s.HapticStateChanged(on); });
    ShowIcons();
}

// Dereferences `_data` unchecked, so each caller fills it or returns early first.
void SettingsUI::ShowIcons() {
    ShowIcon(boundSound_.get(), configuration._soundEnabledSprite, configuration._soundDisabledSprite, _data->SoundState());
    ShowIcon(boundHaptic_.get(), configuration._hapticEnabledSprite, configuration._hapticDisabledSprite, _data->HapticState());
}

}  // namespace Snippets::Settings
