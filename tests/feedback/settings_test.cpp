/*
 * Covers the sound and haptic switches from their stored keys up to the panel, and the button that
 * folds a group of images in and out. SettingsData reads and flips the keys; SettingsUI shows them
 * as icons and passes each flip on to its own events and the bus. Since the store is what separate
 * SettingsData objects share, tests write a key first or change it elsewhere and then look at the
 * panel. The fold-out tests step through timed fades and check when clicks count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "feedback/setting_button.h"
#include "feedback/settings_data.h"
#include "feedback/settings_ui.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/frames.h"

using namespace Snippets::Settings;

namespace {

/// Hears what the panel announces on the bus.
class SwitchListener final : public EventBusSystem::Subscribes<ISoundStateChanged, IHapticStateChanged> {
public:
    SwitchListener() { EventBusSystem::EventBus::Subscribe(this); }
    ~SwitchListener() override { EventBusSystem::EventBus::Unsubscribe(this); }
    void SoundStateChanged(bool isOn) override { heard.push_back(std::string("sound ") + (isOn ? "on" : "off")); }
    void HapticStateChanged(bool isOn) override { heard.push_back(std::string("haptic ") + (isOn ? "on" : "off")); }
    std::vector<std::string> heard;
};

struct SettingsPanelTest : ::testing::Test {
    // Called by the tests themselves and not from SetUp, so that a test can put values in the
    // store before the panel reads them.
    void Build() {
        world.Batch([&] {
            SceneObject& panel = world.CreateObject("Settings");
            auto button = [&](const char* name) -> Button& {
                SceneObject& o = world.CreateObject(name, &panel.transform());
                // The image sits on the same object as the button, which is where Icon looks for
                // the sprite.
                o.AddComponent<Image>();
                return o.AddComponent<Button>();
            };
            sound = &button("Sound");
            haptic = &button("Haptic");
            ui = &panel.AddComponentWith<SettingsUI>([&](SettingsUI& s) {
                s._soundButton = sound;
                s._hapticButton = haptic;
            });
        });
        // Gives the panel its first frame before a test reads the icons.
        world.Step(kFrame);
    }
    static std::string Icon(Button* b) { return b->gameObject().GetComponent<Image>()->sprite; }
    // The -1 fallback makes a missing key differ from the 0 and 1 that a flip stores.
    static int Stored(const char* key) { return StoredSettings::GetInt(key, -1); }

    static constexpr float kFrame = 0.02f;
    ScopedLogCapture log;
    World world;  // with its own in-memory store and counting haptics
    SettingsUI* ui = nullptr;
    Button* sound = nullptr;
    Button* haptic = nullptr;
};

}  // namespace

TEST_F(SettingsPanelTest, FirstLaunchReadsBothSwitchesAsOn) {
    Build();
    EXPECT_TRUE(ui->SoundState());
    EXPECT_TRUE(ui->HapticState());
    EXPECT_EQ(Icon(sound), ui->configuration._soundEnabledSprite);
    EXPECT_EQ(Icon(haptic), ui->configuration._hapticEnabledSprite);
    EXPECT_FALSE(StoredSettings::HasKey(SettingsData::_soundKey));  // reading stores nothing
}

TEST_F(SettingsPanelTest, AnyStoredValueButOneIsOffAndTheNextFlipStoresOne) {
    // Take 2: it is not 1, so sound reads as off, and the flip turns it on and stores 1. Haptics
    // has no key at all and therefore reads as on, and flipping sound must not create one.
    for (int stored : {2, 0, -1}) {
        SCOPED_TRACE(stored);
        StoredSettings::SetInt(SettingsData::_soundKey, stored);
        SettingsData data;
        EXPECT_FALSE(data.SoundState());
        EXPECT_TRUE(data.HapticState());
        data.SwitchSound();
        EXPECT_TRUE(data.SoundState());
        EXPECT_EQ(Stored(SettingsData::_soundKey), 1);
        EXPECT_FALSE(StoredSettings::HasKey(SettingsData::_hapticKey));
    }
}

TEST_F(SettingsPanelTest, EachFlipIsStoredAnnouncedAndShownAtOnce) {
    StoredSettings::SetInt(SettingsData::_soundKey, 2);
    Build();
    EXPECT_EQ(Icon(sound), ui->configuration._soundDisabledSprite);
    // Created after Build, so the list holds the flips made below and nothing from the panel's
    // set-up.
    SwitchListener bus;
    std::vector<bool> soundEvents, hapticEvents;
    ui->OnSoundStateChanged.Add([&](bool on) { soundEvents.push_back(on); });
    ui->OnHapticStateChanged.Add([&](bool on) { hapticEvents.push_back(on); });

    // One click has to reach the state, the store and the icon before it returns, since no frame
    // is stepped between the click and the checks.
    ASSERT_TRUE(sound->Click());
    EXPECT_TRUE(ui->SoundState());
    EXPECT_EQ(Stored(SettingsData::_soundKey), 1);
    EXPECT_EQ(Icon(sound), ui->configuration._soundEnabledSprite);

    ASSERT_TRUE(haptic->Click());
    EXPECT_FALSE(ui->HapticState());
    EXPECT_EQ(Stored(SettingsData::_hapticKey), 0);
    EXPECT_EQ(Icon(haptic), ui->configuration._hapticDisabledSprite);

    EXPECT_EQ(soundEvents, std::vector<bool>{true});
    EXPECT_EQ(hapticEvents, std::vector<bool>{false});
    EXPECT_EQ(bus.heard, (std::vector<std::string>{"sound on", "haptic off"}));
}

TEST_F(SettingsPanelTest, TheHapticsSwitchSilencesPulsesUntilItIsFlippedBack) {
    Build();
    haptic->Click();
    Haptics::PlaySoftImpact();
    EXPECT_EQ(world.services().defaults.haptics.played(), 0);
    haptic->Click();
    Haptics::PlaySoftImpact();
    // One pulse and not two: the request made while the switch was off is dropped, not kept for
    // later.
    EXPECT_EQ(world.services().defaults.haptics.played(), 1);
    EXPECT_EQ(Stored(SettingsData::_hapticKey), 1);
}

TEST_F(SettingsPanelTest, ReopeningThePanelShowsAChangeMadeWhileItWasClosed) {
    Build();
    ui->gameObject().SetActive(false);
    // A separate object that has just the store in common with the panel. With no key stored
    // haptics counts as on, so this flip stores off, and the panel must read it again when it is
    // reactivated.
    SettingsData elsewhere;  // the vibration button's side writing the same key
    elsewhere.SwitchHaptic();
    ui->gameObject().SetActive(true);
    EXPECT_FALSE(ui->HapticState());
    EXPECT_EQ(Icon(haptic), ui->configuration._hapticDisabledSprite);
}

namespace {

// Two images that start inactive and fully transparent, which is the folded state Hidden
// describes, under a root that carries the SettingButton.
struct FoldOutTest : ::testing::Test, testsupport::Stepping {
    FoldOutTest() : Stepping(world, kFrame) {}
    void SetUp() override {
        world.Batch([&] {
            SceneObject& root = world.CreateObject("FoldOut");
            for (const char* name : {"a", "b"}) {
                SceneObject& o = world.CreateObject(name, &root.transform());
                o.SetActive(false);
                Image& image = o.AddComponent<Image>();
                image.SetAlpha(0.0f);
                images.push_back(&image);
            }
            fold = &root.AddComponentWith<SettingButton>([&](SettingButton& b) { b.images = images; });
        });
    }
    // Requires every image to be active and fully opaque. Partway through a fade both Shown and
    // Hidden are false, so one is not the negation of the other.
    bool Shown() const {
        for (Image* image : images)
            if (!image->gameObject().activeSelf() || image->alpha() != 1.0f) return false;
        return true;
    }
    bool Hidden() const {
        for (Image* image : images)
            if (image->gameObject().activeSelf() || image->alpha() != 0.0f) return false;
        return true;
    }

    static constexpr float kFrame = 1.0f / 32.0f;  // sums exactly to the fade's end
    World world;
    std::vector<Image*> images;
    SettingButton* fold = nullptr;
};

}  // namespace

// Each fade takes 0.4 s, and clicks wait for all of it: 12 frames are 0.375 s, 13 are 0.40625.
TEST_F(FoldOutTest, EachFadeTakesFourTenthsOfASecond) {
    fold->Show();
    // 0.375 s is about 94 percent of the 0.4 s fade, which is why the alpha is expected between
    // 0.9 and 1 here and between 0 and 0.1 on the way out.
    Frames(12);
    EXPECT_GT(images[0]->alpha(), 0.9f);
    EXPECT_LT(images[0]->alpha(), 1.0f);
    EXPECT_TRUE(fold->isPlaying);
    fold->Show();  // still fading in: ignored
    EXPECT_TRUE(fold->isShow);
    Frames(1);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(fold->isPlaying);

    // Show works as a toggle: once the fade-in is complete, the same call starts the fade-out.
    fold->Show();
    Frames(12);
    // The objects stay active until the fade-out ends, because deactivating them earlier would cut
    // the visible fade short.
    EXPECT_TRUE(images[0]->gameObject().activeSelf());
    EXPECT_GT(images[0]->alpha(), 0.0f);
    EXPECT_LT(images[0]->alpha(), 0.1f);
    EXPECT_TRUE(fold->isPlaying);
    Frames(1);
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(fold->isPlaying);
}

TEST_F(FoldOutTest, ClicksDuringAFadeDoNothingAndTheNextOneReversesIt) {
    fold->Show();
    EXPECT_TRUE(fold->isShow);
    EXPECT_TRUE(images[0]->gameObject().activeSelf());
    Seconds(0.2f);
    // Were this click to restart the fade, it would run until about 0.6 s. Being fully shown at
    // about 0.45 s proves that it was ignored.
    fold->Show();  // mid-fade
    EXPECT_TRUE(fold->isShow);
    Seconds(0.25f);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(fold->isPlaying);

    fold->Show();
    Seconds(0.2f);
    EXPECT_TRUE(images[0]->gameObject().activeSelf());  // still fading out
    // Falls inside the fade-out, so it must not turn the images back on: isShow stays false and
    // the fade runs to its end.
    fold->Show();
    Seconds(0.25f);
    EXPECT_FALSE(fold->isShow);
    EXPECT_TRUE(Hidden());
}

TEST_F(FoldOutTest, AFadeCutShortBySwitchingTheButtonOffDoesNotLeaveItDeaf) {
    fold->Show();
    Seconds(0.1f);
    fold->gameObject().SetActive(false);  // stops the fold's routine mid-fade
    fold->gameObject().SetActive(true);
    // isShow is still true from the first click, so this one folds the images away. If isPlaying
    // had stayed set after the routine was stopped, the click would be ignored and isShow would
    // remain true.
    fold->Show();
    EXPECT_FALSE(fold->isShow);
    Seconds(0.5f);
    EXPECT_TRUE(Hidden());
}
