#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/sound_synth.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"

namespace {

// ---- The facade and the counting backend
TEST(AudioTest, CountsEachSoundHeardAndNoneWhileMuted) {
    World world;  // its own sound counts what is played
    Audio::Play(SoundId::Coins);
    Audio::Play(SoundId::Coins);
    Audio::Play(SoundId::Catch);
    Audio::SetMuted(true);
    EXPECT_TRUE(Audio::IsMuted());
    Audio::Play(SoundId::Coins);
    Audio::Play(SoundId::Purchase);
    Audio::SetMuted(false);
    Audio::Play(SoundId::Click);
    Audio::Play(static_cast<SoundId>(99));  // not a sound: ignored, not counted anywhere

    const CountingAudio& c = world.services().defaults.audio;
    EXPECT_EQ(c.played(SoundId::Coins), 2);
    EXPECT_EQ(c.played(SoundId::Catch), 1);
    EXPECT_EQ(c.played(SoundId::Purchase), 0);
    EXPECT_EQ(c.played(SoundId::Click), 1);
    EXPECT_EQ(c.totalPlayed(), 4);
    EXPECT_EQ(c.mutedPlays(), 2);

    // What a report prints: every sound by name, in order, silent ones included.
    std::string listed;
    for (const CountingAudio::Count& n : c.Counts()) listed += std::string(n.sound) + "=" + std::to_string(n.played) + " ";
    EXPECT_EQ(listed, "catch=1 stack_land=0 coins=2 purchase=0 splash=0 level_up=0 pad_complete=0 click=1 ");
}

TEST(AudioTest, WithoutAWorldNothingPlaysAndNothingBreaks) {
    Audio::Play(SoundId::Splash);
    Audio::SetMuted(true);
    EXPECT_FALSE(Audio::IsMuted());
    World world;
    EXPECT_FALSE(Audio::IsMuted());
    Audio::Play(SoundId::Splash);
    EXPECT_EQ(world.services().defaults.audio.played(SoundId::Splash), 1);
}

// ---- Sounds made in code
TEST(SoundSynthTest, EverySoundIsShortFillsItsLengthAndNeverClips) {
    for (SoundId id : kAllSounds) {
        SCOPED_TRACE(std::string(SoundName(id)));
        const float seconds = SoundDuration(id);
        EXPECT_GT(seconds, 0.02f);
        EXPECT_LT(seconds, 0.6f);  // effects, not music: they must not pile up
        for (int rate : {22050, kSoundSampleRate}) {
            SCOPED_TRACE(rate);
            const auto samples = SynthesizeSound(id, rate);
            ASSERT_EQ(samples.size(), static_cast<std::size_t>(std::lround(seconds * rate)));
            int peak = 0;
            for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
            EXPECT_LT(peak, 32767 * 9 / 10) << "too close to full scale";
            EXPECT_GT(peak, 32767 / 4) << "too quiet to hear over the others";
            // Starts from silence and fades back to it: no click at either end.
            EXPECT_EQ(samples.front(), 0);
            EXPECT_LT(std::abs(static_cast<int>(samples.back())), 32767 / 100);
        }
    }
}

TEST(SoundSynthTest, SoundsAreTheSameOnEveryStartAndDifferFromEachOther) {
    for (SoundId id : kAllSounds) EXPECT_EQ(SynthesizeSound(id), SynthesizeSound(id)) << SoundName(id);
    EXPECT_NE(SynthesizeSound(SoundId::Coins), SynthesizeSound(SoundId::Purchase));
    EXPECT_TRUE(SynthesizeSound(static_cast<SoundId>(99)).empty());
    EXPECT_TRUE(SynthesizeSound(SoundId::Click, 0).empty());
}

}  // namespace
