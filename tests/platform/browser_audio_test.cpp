#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/openal_audio.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"

namespace {
// Under node there is no Web Audio behind emscripten's OpenAL, as on a page whose browser has none:
// the game must play on silently, after one warning.
TEST(BrowserAudioTest, WithoutWebAudioTheGameRunsSilentlyAfterOneWarning) {
    ScopedLogCapture log;
    OpenALAudio openal;
    EXPECT_FALSE(openal.HasDevice());
    World world;
    world.services().audio = &openal;
    for (SoundId id : kAllSounds) Audio::Play(id);
    Audio::SetMuted(true);
    EXPECT_TRUE(Audio::IsMuted());
    EXPECT_EQ(openal.PlayingVoices(), 0);
    ASSERT_EQ(log.sink.lines.size(), 1u);
    EXPECT_EQ(log.sink.lines[0].text.rfind("AUDIO: ", 0), 0u) << log.sink.lines[0].text;
}
}  // namespace
