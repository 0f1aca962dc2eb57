// Every section of a level file and every part of the scene, in one list. Reading walks it from
// the top: the keys, in this order, are all a file may hold; then the rules between sections are
// checked; building walks it again. Entries without a key build a part of the scene that the file
// does not describe. Each entry is defined in the file named beside it, in sections/.
#include "level/level_section.h"

extern const LevelSection kFrameworkSection;           // framework.cpp: Bootstrap, installers, game states
extern const LevelSection kFormatSection;              // file_header.cpp
extern const LevelSection kNameSection;                // file_header.cpp
extern const LevelSection kEnvironmentSection;         // environment.cpp
extern const LevelSection kLandSection;                // land.cpp
extern const LevelSection kWaterSection;               // water.cpp
extern const LevelSection kBlockingEdgesSection;       // blocking_edges.cpp
extern const LevelSection kPropsSection;               // props.cpp
extern const LevelSection kHudSection;                 // hud.cpp: joystick, HUD, money counter
extern const LevelSection kMovementSection;            // movement.cpp
extern const LevelSection kPlayerSection;              // player.cpp
extern const LevelSection kBoatSection;                // boat.cpp, with the player's state machine
extern const LevelSection kShorePadsSection;           // shore_pads.cpp
extern const LevelSection kCamerasSection;             // cameras.cpp
extern const LevelSection kFishConfigurationsSection;  // fish_configurations.cpp
extern const LevelSection kFishTemplatesSection;       // fish_templates.cpp
extern const LevelSection kFishAreasSection;           // fish_areas.cpp, with the fish spawner
extern const LevelSection kFishShopSection;            // fish_shop.cpp
extern const LevelSection kMoneyLabelSection;          // hud.cpp: read here, built with the HUD
extern const LevelSection kSailingOnlySection;         // sailing_only.cpp
extern const LevelSection kPadPulseSection;            // pad_pulse.cpp
extern const LevelSection kShopCoinSection;            // shop_coin.cpp
extern const LevelSection kZonesSection;               // zones.cpp, with the zone systems
extern const LevelSection kCameraFittingSection;       // camera_fitting.cpp
extern const LevelSection kSettingsSection;            // settings.cpp: the settings panel, the sound switch
extern const LevelSection kDebugActionsSection;        // debug_actions.cpp: the debug overlay's buttons
extern const LevelSection kItemsSection;               // items.cpp: the item kinds
extern const LevelSection kEffectsSection;             // effects.cpp, with the effect spawner
extern const LevelSection kAnimalPadsSection;          // animal_pads.cpp
extern const LevelSection kAnimalsSection;             // animals.cpp, with the zoo's set-up
extern const LevelSection kBirdsSection;               // birds.cpp
extern const LevelSection kVibrationButtonSection;     // vibration_button.cpp, with the vibration system
extern const LevelSection kQuestPointerSection;        // quest_pointer.cpp
extern const LevelSection kTutorialSection;            // tutorial.cpp
extern const LevelSection kUiScreensSection;           // ui_screens.cpp, with the UI manager

std::span<const LevelSection* const> LevelSections() {
    static const LevelSection* const sections[] = {
        &kFrameworkSection,
        &kFormatSection,
        &kNameSection,
        &kEnvironmentSection,
        &kLandSection,
        &kWaterSection,
        &kBlockingEdgesSection,
        &kPropsSection,
        &kHudSection,
        &kMovementSection,
        &kPlayerSection,
        &kBoatSection,
        &kShorePadsSection,
        &kCamerasSection,
        &kFishConfigurationsSection,
        &kFishTemplatesSection,
        &kFishAreasSection,
        &kFishShopSection,
        &kMoneyLabelSection,
        &kSailingOnlySection,
        &kPadPulseSection,
        &kShopCoinSection,
        &kZonesSection,
        &kCameraFittingSection,
        &kSettingsSection,
        &kDebugActionsSection,
        &kItemsSection,
        &kEffectsSection,
        &kAnimalPadsSection,
        &kAnimalsSection,
        &kBirdsSection,
        &kVibrationButtonSection,
        &kQuestPointerSection,
        &kTutorialSection,
        &kUiScreensSection,
    };
    return sections;
}
