// The OpenAL backend against OpenAL Soft's "null" driver: a real device that mixes into nothing,
// so these tests never reach a speaker and run the same on a machine without a sound card.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/audio/openal_audio.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "platform/temp_dir.h"

namespace {

// Read by the library once, at its first call in the process: before any test runs.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 1), true);

/// Holds the mixer, so that sounds stay playing however slowly a loaded machine runs the test.
void PauseMixing() {
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    ASSERT_NE(device, nullptr);
    if (!alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) GTEST_SKIP() << "the driver cannot pause";
    auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
    ASSERT_NE(pause, nullptr);
    pause(device);
}

TEST(OpenALAudioTest, WithoutADeviceTheGameRunsSilentlyAfterOneWarning) {
    ASSERT_TRUE(kNullDriver);
    ScopedLogCapture log;
    OpenALAudio::Options options;
    options.deviceName = "tidepaws test: no such device";
    OpenALAudio openal(options);
    EXPECT_FALSE(openal.HasDevice());
    ASSERT_EQ(log.sink.lines.size(), 1u);
    EXPECT_EQ(log.sink.lines[0].level, LogLevel::Warning);
    EXPECT_EQ(log.sink.lines[0].text.rfind("AUDIO: ", 0), 0u) << log.sink.lines[0].text;
    EXPECT_TRUE(log.sink.Contains("could not be opened"));

    World world;
    world.services().audio = &openal;
    for (SoundId id : kAllSounds) Audio::Play(id);
    Audio::SetMuted(true);
    EXPECT_TRUE(Audio::IsMuted());  // the switch is still kept, for a device that never comes
    Audio::SetMuted(false);
    EXPECT_FALSE(Audio::IsMuted());
    EXPECT_EQ(openal.PlayingVoices(), 0);
    EXPECT_EQ(log.sink.lines.size(), 1u);
}

TEST(OpenALAudioTest, EachSoundHasAFixedSetOfVoicesAndReusesItsOldest) {
    ScopedLogCapture log;
    OpenALAudio::Options options;
    options.voicesPerSound = 3;
    OpenALAudio openal(options);
    ASSERT_TRUE(openal.HasDevice());
    EXPECT_TRUE(log.sink.Contains("AUDIO: Device", LogLevel::Info));
    EXPECT_TRUE(log.sink.Contains("24 voices"));
    PauseMixing();

    for (int i = 0; i < 5; ++i) openal.Play(SoundId::LevelUp);
    EXPECT_EQ(openal.PlayingVoices(), 3);  // the fourth and fifth restart the oldest two
    for (SoundId id : kAllSounds) openal.Play(id);
    EXPECT_EQ(openal.PlayingVoices(), 3 + 7);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST(OpenALAudioTest, MutingSilencesAtOnceAndRefusesUntilUnmuted) {
    OpenALAudio openal;
    ASSERT_TRUE(openal.HasDevice());
    PauseMixing();
    openal.Play(SoundId::Splash);
    openal.Play(SoundId::PadComplete);
    ASSERT_EQ(openal.PlayingVoices(), 2);

    openal.SetMuted(true);
    EXPECT_TRUE(openal.IsMuted());
    EXPECT_EQ(openal.PlayingVoices(), 0);
    ALfloat gain = -1;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.0f);
    openal.Play(SoundId::Splash);
    EXPECT_EQ(openal.PlayingVoices(), 0);

    openal.SetMuted(false);
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_EQ(gain, 1.0f);
    openal.Play(SoundId::Splash);
    EXPECT_EQ(openal.PlayingVoices(), 1);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST(OpenALAudioTest, ADeviceThatNeverAnswersCostsOnlyTheTimeout) {
    // OpenAL Soft's file writer opening a pipe that nobody reads blocks for good, like a sound
    // server that has hung. The library reads its settings once per process, so this runs in a
    // fresh one.
    TempDir dir;
    const std::string pipe = (dir / "nobody-reads").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string config = (dir / "alsoft.conf").string();
    std::ofstream(config) << "[wave]\nfile = " << pipe << "\n";

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "wave", 1);
            setenv("ALSOFT_CONF", config.c_str(), 1);
            OpenALAudio::Options options;
            options.openTimeout = std::chrono::milliseconds(200);
            OpenALAudio openal(options);
            openal.Play(SoundId::Coins);
            std::_Exit(openal.HasDevice() ? 1 : 42);
        },
        ::testing::ExitedWithCode(42), "AUDIO: the audio device did not answer within 200 ms; the game runs without sound");
}

}  // namespace
