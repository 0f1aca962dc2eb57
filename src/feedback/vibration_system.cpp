/*
 * Keeps one on/off choice in the player's progress and carries it to the button's icon, the
 * haptics service and the settings panel's key. OnInit settles the starting choice; later flips
 * come from a click, which updates all of these, or from the bus, which updates only the record
 * and icon.
 */
#include "feedback/vibration_system.h"

#include "events/event_bus.h"
#include "feedback/settings_data.h"
#include "framework/save/player_data.h"
#include "platform/services/haptics.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

using Snippets::Settings::SettingsData;

void VibrationSystem::OnEnable() {
    EventBusSystem::EventBus::Subscribe(this);
    if (ButtonVibration) ButtonVibration->onClick.Add(this, &VibrationSystem::ChangeVibration);
}

void VibrationSystem::OnDisable() {
    EventBusSystem::EventBus::Unsubscribe(this);
    if (ButtonVibration) ButtonVibration->onClick.Remove(this, &VibrationSystem::ChangeVibration);
}

void VibrationSystem::OnInit() {
    // The panel's key is written at once on every change, the progress only at the next save: when
    // both are there, the key is the later word.
    if (StoredSettings::HasKey(SettingsData::_hapticKey)) player->IsVibration = SettingsData().HapticState();
    ApplyVibration();
}

void VibrationSystem::ChangeVibration() {
    player->IsVibration = !player->IsVibration;
    ApplyVibration();
    // Stored before the raise, so a listener that reads the key finds the new choice. Only the
    // haptics key is written.
    SettingsData data;
    data.SetHapticState(player->IsVibration);
    data.SaveHaptic();
    const bool on = player->IsVibration;
    EventBusSystem::EventBus::RaiseEvent<IHapticStateChanged>([on](IHapticStateChanged& s) { s.HapticStateChanged(on); });
}

// Also reached by this system's own raise, where it repeats the same value; raising again here
// would loop.
void VibrationSystem::HapticStateChanged(bool isOn) {
    player->IsVibration = isOn;
    ShowIcon();
}

void VibrationSystem::ShowIcon() {
    if (ImageVibration) ImageVibration->sprite = player->IsVibration ? EnableVibration : DisableVibration;
}

void VibrationSystem::ApplyVibration() {
    ShowIcon();
    Haptics::SetEnabled(player->IsVibration);
}

void VibrationSystem::PlayVibration() { Haptics::PlaySoftImpact(); }
