#include <gtest/gtest.h>

#include "feedback/settings_data.h"
#include "feedback/settings_ui.h"
#include "feedback/vibration_system.h"
#include "fishing/progress_scene.h"
#include "platform/services/services.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {

using Snippets::Settings::SettingsData;

/// The vibration system with its button and icon, and the settings panel with its haptics switch,
/// over a progress record the test prepares.
struct VibrationScene : progresstest::ProgressScene {
    // The record is filled before Build, because the vibration system reads it as it starts.
    // Inside the lambda the local `button` and `panel` hide the members of the same name, hence
    // the this-> on the assignments.
    void Start(bool saved) {
        player->IsVibration = saved;
        Build([&](SceneObject& game) {
            SceneObject& button = world.CreateObject("VibrationButton");
            icon = &button.AddComponent<Image>();
            this->button = &button.AddComponent<Button>();
            SceneObject& panel = world.CreateObject("Settings");
            SceneObject& haptic = world.CreateObject("Haptic", &panel.transform());
            haptic.AddComponent<Image>();
            panelSwitch = &haptic.AddComponent<Button>();
            this->panel = &panel.AddComponentWith<Snippets::Settings::SettingsUI>(
                [&](Snippets::Settings::SettingsUI& s) { s._hapticButton = panelSwitch; });
            system = &world.CreateObject("Vibration", &game.transform()).AddComponentWith<VibrationSystem>(
                [&](VibrationSystem& v) {
                    v.ImageVibration = icon;
                    v.EnableVibration = "on";
                    v.DisableVibration = "off";
                    v.ButtonVibration = this->button;
                });
        });
        // Attached after Build, so `saves` leaves out anything saved while the scene was starting.
        Tolvar::Bootstrap::Instance()->SaveEvent.Add([this] { ++saves; });
    }

    static int Stored() { return StoredSettings::GetInt(SettingsData::_hapticKey, -1); }

    // Refers into the base fixture's world, which is already constructed when this member is
    // initialised.
    MemoryHaptics& haptics = world.services().defaults.haptics;
    VibrationSystem* system = nullptr;
    Image* icon = nullptr;
    Button* button = nullptr;
    Button* panelSwitch = nullptr;
    Snippets::Settings::SettingsUI* panel = nullptr;
    int saves = 0;
};

}  // namespace

TEST_F(VibrationScene, ANewPlayerFeelsThePulsesAndSeesTheOnIcon) {
    Start(true);
    EXPECT_EQ(icon->sprite, "on");
    EXPECT_TRUE(haptics.IsEnabled());
    VibrationSystem::PlayVibration();
    EXPECT_EQ(haptics.played(), 1);
}

TEST_F(VibrationScene, TheButtonSwitchesThePulsesOffAndOnWithoutSaving) {
    Start(true);
    ASSERT_TRUE(button->Click());
    EXPECT_FALSE(player->IsVibration);
    EXPECT_EQ(icon->sprite, "off");
    VibrationSystem::PlayVibration();
    // A pulse asked for while haptics are off still raises requested(), so 1 requested and 0
    // played means it was silenced and not simply skipped.
    EXPECT_EQ(haptics.requested(), 1);
    EXPECT_EQ(haptics.played(), 0);

    button->Click();
    EXPECT_TRUE(player->IsVibration);
    EXPECT_EQ(icon->sprite, "on");
    VibrationSystem::PlayVibration();
    EXPECT_EQ(haptics.played(), 1);
    EXPECT_EQ(saves, 0);  // the progress goes with its next save; only the switch's key is stored
    EXPECT_EQ(Stored(), 1);
}

TEST_F(VibrationScene, ASavedOffStartsSilent) {
    // No key is stored here, so the record alone decides.
    Start(false);
    EXPECT_EQ(icon->sprite, "off");
    EXPECT_FALSE(haptics.IsEnabled());
    VibrationSystem::PlayVibration();
    EXPECT_EQ(haptics.played(), 0);
}

// The button and the settings panel's switch are one switch, whichever is used.
TEST_F(VibrationScene, TheButtonAndTheSettingsSwitchAreOneSwitch) {
    Start(true);
    button->Click();
    EXPECT_EQ(Stored(), 0) << "the button stores the panel's key";
    panel->gameObject().SetActive(false);  // the panel is opened afterwards and shows the change
    panel->gameObject().SetActive(true);
    EXPECT_FALSE(panel->HapticState());
    // The click turns vibration on, which shows that the panel flips the value set by the other
    // button and not the one it was built with.
    panelSwitch->Click();
    EXPECT_TRUE(player->IsVibration);
    EXPECT_EQ(icon->sprite, "on");
    EXPECT_TRUE(haptics.IsEnabled());

    panelSwitch->Click();
    EXPECT_FALSE(player->IsVibration);
    EXPECT_EQ(icon->sprite, "off");
    VibrationSystem::PlayVibration();
    // The pulse just above is the only one requested in this test, so none of the four clicks
    // before it asked for one.
    EXPECT_EQ(haptics.requested(), 1);
    EXPECT_EQ(haptics.played(), 0);
    button->Click();
    EXPECT_TRUE(player->IsVibration);
    EXPECT_EQ(Stored(), 1);
}

// The panel open beside the button: a flip of the button shows on the panel's switch at once, not
// only when the panel is opened again.
TEST_F(VibrationScene, WithThePanelOpenTheButtonsFlipShowsOnThePanelsSwitchAtOnce) {
    Start(true);
    world.Step(0.02f);  // the panel's first frame
    const Snippets::Settings::SettingsUIConfiguration icons;
    auto panelIcon = [&] { return panelSwitch->gameObject().GetComponent<Image>()->sprite; };
    EXPECT_EQ(panelIcon(), icons._hapticEnabledSprite);
    button->Click();
    EXPECT_EQ(icon->sprite, "off");
    EXPECT_EQ(panelIcon(), icons._hapticDisabledSprite);
    EXPECT_FALSE(panel->HapticState());
    button->Click();
    EXPECT_EQ(panelIcon(), icons._hapticEnabledSprite);
    panelSwitch->Click();  // and the other way round, as before
    EXPECT_EQ(icon->sprite, "off");
    EXPECT_EQ(panelIcon(), icons._hapticDisabledSprite);
}

// At start the stored switch is the choice when there is one; without it, the progress record.
TEST_F(VibrationScene, AtStartTheStoredSwitchWinsOverTheRecord) {
    // Stored as off against a record that says on. The record itself has to change to off, not
    // just the icon and the haptics.
    StoredSettings::SetInt(SettingsData::_hapticKey, 0);
    Start(true);
    EXPECT_FALSE(player->IsVibration);
    EXPECT_EQ(icon->sprite, "off");
    EXPECT_FALSE(haptics.IsEnabled());
}
