#pragma once
// The game's sound: game code plays effects through Audio, whatever stands behind it.
//
//   Audio::Play(SoundId::Coins);
//   Audio::SetMuted(!soundOn);
//
// Audio speaks to the current world's backend (see services.h): one that counts the sounds unless
// the shell gives it another (OpenALAudio in a window). Without a current world nothing plays.
// Playing never throws, blocks or allocates.
#include "platform/audio/audio_backend.h"

class Audio {
public:
    static void Play(SoundId id) noexcept;
    static void SetMuted(bool muted) noexcept;
    /// False without a current world.
    static bool IsMuted() noexcept;
};
