#include <gtest/gtest.h>

#include "feedback/vibration_system.h"
#include "fishing/progress_scene.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {

/// The vibration system with its button and icon, over a progress record the test prepares.
struct VibrationScene : progresstest::ProgressScene {
    void Start(bool saved) {
        player->IsVibration = saved;
        Build([&](SceneObject& game) {
            SceneObject& button = world.CreateObject("VibrationButton");
            icon = &button.AddComponent<Image>();
            this->button = &button.AddComponent<Button>();
            system = &world.CreateObject("Vibration", &game.transform()).AddComponentWith<VibrationSystem>(
                [&](VibrationSystem& v) {
                    v.ImageVibration = icon;
                    v.EnableVibration = "on";
                    v.DisableVibration = "off";
                    v.ButtonVibration = this->button;
                });
        });
        Tolvar::Bootstrap::Instance()->SaveEvent.Add([this] { ++saves; });
    }

    MemoryHaptics& haptics = world.services().defaults.haptics;
    VibrationSystem* system = nullptr;
    Image* icon = nullptr;
    Button* button = nullptr;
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
    EXPECT_EQ(haptics.requested(), 1);
    EXPECT_EQ(haptics.played(), 0);

    button->Click();
    EXPECT_TRUE(player->IsVibration);
    EXPECT_EQ(icon->sprite, "on");
    VibrationSystem::PlayVibration();
    EXPECT_EQ(haptics.played(), 1);
    EXPECT_EQ(saves, 0);  // the choice goes with the next save of the progress
}

TEST_F(VibrationScene, ASavedOffStartsSilent) {
    Start(false);
    EXPECT_EQ(icon->sprite, "off");
    EXPECT_FALSE(haptics.IsEnabled());
    VibrationSystem::PlayVibration();
    EXPECT_EQ(haptics.played(), 0);
}
