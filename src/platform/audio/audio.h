#pragma once
// The game's sound: game code plays effects through Audio, whatever stands behind it.
//
//   Audio::Play(SoundId::Coins);
//   Audio::SetMuted(!soundOn);
//
// The process-wide backend plays nothing until the shell installs one (OpenALAudio in a window,
// CountingAudio in headless runs and tests). Playing never throws, blocks or allocates.
#include "platform/audio/audio_backend.h"
#include "platform/audio/counting_audio.h"

class Audio {
public:
    static void Play(SoundId id) noexcept { Current().Play(id); }
    static void SetMuted(bool muted) noexcept { Current().SetMuted(muted); }
    static bool IsMuted() noexcept { return Current().IsMuted(); }

    static IAudio& Current() noexcept;
    /// Not owned. nullptr restores the built-in silent backend. Returns the previously installed one.
    static IAudio* Install(IAudio* audio) noexcept;
};

/// Installs a fresh CountingAudio (or the given backend) for the lifetime of the object.
class ScopedAudio {
public:
    ScopedAudio() : ScopedAudio(own_) {}
    explicit ScopedAudio(IAudio& audio) : previous_(Audio::Install(&audio)) {}
    ~ScopedAudio() { Audio::Install(previous_); }
    ScopedAudio(const ScopedAudio&) = delete;
    ScopedAudio& operator=(const ScopedAudio&) = delete;
    CountingAudio& counting() { return own_; }

private:
    CountingAudio own_;
    IAudio* previous_;
};
