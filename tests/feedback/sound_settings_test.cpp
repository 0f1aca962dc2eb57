/*
 * Checks that the stored sound switch mutes and unmutes the game's audio through
 * SoundSettingsListener. The listener applies the stored value when it is enabled and follows each
 * flip of the panel's button while it stays enabled. Results are read from counters of heard and
 * muted plays in the world's default audio service.
 */
#include <gtest/gtest.h>

#include "feedback/settings_data.h"
#include "feedback/settings_ui.h"
#include "feedback/sound_settings_listener.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/button.h"

using namespace Snippets::Settings;

namespace {

struct SoundSettingsTest : ::testing::Test {
    /// The game's sound glue, and the settings panel with its sound button.
    void Build() {
        world.Batch([&] {
            SceneObject& game = world.CreateObject("Audio");
            listener = &game.AddComponent<SoundSettingsListener>();
            SceneObject& panel = world.CreateObject("Settings");
            SceneObject& button = world.CreateObject("Sound", &panel.transform());
            sound = &button.AddComponent<Button>();
            panel.AddComponentWith<SettingsUI>([&](SettingsUI& s) { s._soundButton = sound; });
        });
        world.Step(0.02f);
    }
    // Returns how many plays this one call added, 1 when heard and 0 when muted, whatever was
    // played earlier in the test.
    int PlayCoins() {
        const int before = audio.played(SoundId::Coins);
        Audio::Play(SoundId::Coins);
        return audio.played(SoundId::Coins) - before;
    }

    ScopedLogCapture log;
    World world;
    // Has to stay below `world`, because members are initialised in order of declaration and this
    // one refers into it.
    CountingAudio& audio = world.services().defaults.audio;
    SoundSettingsListener* listener = nullptr;
    Button* sound = nullptr;
};

// A plain TEST, so that each case gets a fresh world and store. The value is written after the
// world is made and before the listener joins it; for -1 nothing is written, and an absent key
// means sound on.
TEST(SoundSettingsListenerTest, TheStoredSwitchDecidesFromTheStart) {
    struct Case {
        int stored;  // -1: never stored
        bool heard;
    };
    for (Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.stored);
        World game;  // a new game, its store holding what the player set before
        if (c.stored >= 0) StoredSettings::SetInt(SettingsData::_soundKey, c.stored);
        game.Batch([&] { game.CreateObject("Audio").AddComponent<SoundSettingsListener>(); });
        EXPECT_EQ(Audio::IsMuted(), !c.heard);
        Audio::Play(SoundId::Coins);
        EXPECT_EQ(game.services().defaults.audio.played(SoundId::Coins), c.heard ? 1 : 0);
    }
}

TEST_F(SoundSettingsTest, FlippingTheSoundButtonMutesAndUnmutesAtOnce) {
    Build();
    EXPECT_EQ(PlayCoins(), 1);
    ASSERT_TRUE(sound->Click());
    EXPECT_EQ(PlayCoins(), 0);
    // The click's own sound counts as muted because it is played after the switch has taken
    // effect.
    EXPECT_EQ(audio.mutedPlays(), 2);  // the coins, and the click of the button that muted
    ASSERT_TRUE(sound->Click());
    EXPECT_EQ(PlayCoins(), 1);
}

TEST_F(SoundSettingsTest, AFlipMadeWhileTheListenerWasOffIsAppliedWhenItReturns) {
    Build();
    listener->SetEnabled(false);
    sound->Click();  // stored as off; nobody applies it yet
    EXPECT_FALSE(Audio::IsMuted());
    // Enabling alone has to pick up the stored value, since the flip was announced while the
    // listener was off and no frame runs before the check.
    listener->SetEnabled(true);
    EXPECT_TRUE(Audio::IsMuted());
    EXPECT_EQ(PlayCoins(), 0);
}

}  // namespace
