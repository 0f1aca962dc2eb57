#pragma once
#include <optional>
#include <string>

#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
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
/// the vibration button's side can keep its own record and icon in step; and the panel, while it
/// is open, hears the vibration button's flips the same way, so that its icon never shows a state
/// the switch has left.
class SettingsUI final : public Component, public EventBusSystem::Subscribes<IHapticStateChanged> {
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
    void OnDisable() override;
    void OnDestroy() override;

    void SwitchSound();
    void SwitchHaptic();
    /// Haptics were switched (by this panel or the vibration button): the icon follows.
    void HapticStateChanged(bool isOn) override;

private:
    SettingsData Data() const { return _data ? *_data : SettingsData(); }
    void ShowIcons();

    std::optional<SettingsData> _data;
    WeakRef<Button> boundSound_, boundHaptic_;
};

}  // namespace Snippets::Settings
