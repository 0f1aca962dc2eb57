#pragma once
// Plays nothing and remembers only the mute switch: what a game without sound runs on.
#include "platform/audio/audio_backend.h"

class SilentAudio final : public IAudio {
public:
    void Play(SoundId) noexcept override {}
    void SetMuted(bool muted) noexcept override { muted_ = muted; }
    bool IsMuted() const noexcept override { return muted_; }

private:
    bool muted_ = false;
};
