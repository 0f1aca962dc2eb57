#pragma once
#include <string>

#include "framework/game_system.h"

class Button;
class Image;

/// The game's one haptic pulse and its switch. The switch is the player's saved choice
/// (PlayerData::IsVibration): the haptics service is told at start and on every change, and the
/// vibration button's icon shows it. A change is stored with the next save of the progress, so
/// quitting before anything saves brings the old choice back.
class VibrationSystem final : public Tolvar::GameSystem {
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

    /// Shows the saved choice and tells the haptics service.
    void OnInit() override;
    /// The button's click: inverts the choice, shows it and tells the haptics service. No save.
    void ChangeVibration();

    /// One soft haptic impact; felt only while the haptics service is switched on.
    static void PlayVibration();

private:
    void ApplyVibration();
};
