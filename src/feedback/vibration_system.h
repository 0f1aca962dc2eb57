#pragma once
#include <string>

#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "framework/game_system.h"

class Button;
class Image;

/// The game's one haptic pulse and its switch. The switch is the player's saved choice
/// (PlayerData::IsVibration): the haptics service is told at start and on every change, and the
/// vibration button's icon shows it.
///
/// The vibration button and the settings panel's haptics switch are one switch: a click on the
/// button also stores the panel's key ("game.haptic.state"), the panel's switch is heard here
/// (IHapticStateChanged) and followed, and at start the stored key, when there is one, is the
/// choice. Without the key a change is stored with the next save of the progress only, so
/// quitting before anything saves brings the old choice back.
class VibrationSystem final : public Tolvar::GameSystem, public EventBusSystem::Subscribes<IHapticStateChanged> {
    TOLVAR_GAME_SYSTEM(VibrationSystem)
public:
    // ---- Set in the level
    /// The icon of the vibration button.
    Image* ImageVibration = nullptr;
    /// Sprite shown while vibration is on, and while it is off.
    std::string EnableVibration = "vibration_on";
    std::string DisableVibration = "vibration_off";
    /// The button whose clicks switch vibration (may be left unset: ChangeVibration is then only
    /// reached by whoever binds it).
    Button* ButtonVibration = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    /// Takes the stored switch when there is one, shows the choice and tells the haptics service.
    void OnInit() override;
    /// The button's click: inverts the choice, shows it, tells the haptics service, stores the
    /// settings panel's key and tells the panel (IHapticStateChanged). The progress is not saved.
    void ChangeVibration();
    /// The settings panel switched haptics (and has told the service already): the choice and the
    /// icon follow.
    void HapticStateChanged(bool isOn) override;

    /// One soft haptic impact; felt only while the haptics service is switched on.
    static void PlayVibration();

private:
    void ShowIcon();
    void ApplyVibration();
};
