#pragma once

namespace Snippets::Settings {

/// The sound and haptics switches of the settings panel, each kept in stored settings as an int:
/// 1 on, 0 off. A missing key reads as on; any stored value but 1 reads as off.
class SettingsData {
public:
    static constexpr const char* _soundKey = "game.sound.state";
    static constexpr const char* _hapticKey = "game.haptic.state";

    /// Reads both switches.
    SettingsData();

    bool SoundState() const { return soundState; }
    void SetSoundState(bool value) { soundState = value; }
    bool HapticState() const { return hapticState; }
    void SetHapticState(bool value) { hapticState = value; }

    /// Inverts the switch and stores it.
    void SwitchSound();
    void SwitchHaptic();
    /// Stores the switch as it stands.
    void SaveSound();
    void SaveHaptic();

private:
    bool soundState = true;
    bool hapticState = true;
};

}  // namespace Snippets::Settings
