/*
 * Loads both switches from stored settings on construction; afterwards the fields are the working
 * copy, and only the Switch and Save methods write back.
 */
#include "feedback/settings_data.h"

#include "platform/storage/stored_settings.h"

namespace Snippets::Settings {

namespace {
bool Read(const char* key) { return StoredSettings::GetInt(key, 1) == 1; }
void Write(const char* key, bool on) { StoredSettings::SetInt(key, on ? 1 : 0); }
}  // namespace

SettingsData::SettingsData() : soundState(Read(_soundKey)), hapticState(Read(_hapticKey)) {}

void SettingsData::SwitchSound() {
    soundState = !soundState;
    SaveSound();
}

void SettingsData::SwitchHaptic() {
    hapticState = !hapticState;
    SaveHaptic();
}

// Needed after SetSoundState, which changes only the copy in memory.
void SettingsData::SaveSound() { Write(_soundKey, soundState); }

void SettingsData::SaveHaptic() { Write(_hapticKey, hapticState); }

}  // namespace Snippets::Settings
