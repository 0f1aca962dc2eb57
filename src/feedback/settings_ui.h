#pragma once
#include <optional>
#include <string>

#include "feedback/settings_data.h"
#include "platform/event/event.h"
#include "platform/scene/component.h"

class Button;

namespace Snippets::Settings {

/// The icons of the settings panel's two switches: sprite names for on and off.
struct SettingsUIConfiguration {
    std::string _soundEnabledSprite = "sound_on";
    std::string _soundDisabledSprite = "sound_off";
    std::string _hapticEnabledSprite = "haptic_on";
    std::string _hapticDisabledSprite = "haptic_off";
};

/// The settings panel: a sound switch and a haptics switch, each stored at once when flipped and
/// shown by the icon on its button (the button object's Image).
///
/// The sound switch only announces itself (OnSoundStateChanged, and ISoundStateChanged on the
/// event bus); whatever plays sound obeys it. The haptics switch turns the haptics library on or
/// off, as the vibration button does, and announces itself likewise (IHapticStateChanged), so that
/// the vibration button's side can keep its own record and icon in step.
class SettingsUI final : public Component {
public:
    SettingsUIConfiguration configuration;

    // ---- Scene references
    Button* _soundButton = nullptr;
    Button* _hapticButton = nullptr;
    /// For whoever closes the panel; the panel attaches nothing to it.
    Button* _closeButton = nullptr;

    /// Raised with the new state after each flip.
    Event<bool> OnSoundStateChanged;
    Event<bool> OnHapticStateChanged;

    /// The switches as stored (read afresh until the panel's first frame).
    bool SoundState() const { return Data().SoundState(); }
    bool HapticState() const { return Data().HapticState(); }
    Button* CloseButton() const { return _closeButton; }

    /// Reads the switches, binds the two buttons and shows both icons.
    void Start() override;
    /// Reopening the panel reads the switches again, so that a change made elsewhere while it
    /// was closed (the vibration button writing the haptics key) shows.
    void OnEnable() override;
    void OnDestroy() override;

    void SwitchSound();
    void SwitchHaptic();

private:
    SettingsData Data() const { return _data ? *_data : SettingsData(); }
    void ShowIcons();

    std::optional<SettingsData> _data;
    WeakRef<Button> boundSound_, boundHaptic_;
};

}  // namespace Snippets::Settings
