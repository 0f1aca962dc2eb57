#pragma once
// What a sound backend does: play an effect, and mute or unmute all of them at once.
#include "platform/audio/sound_id.h"

/// None of these may throw or block: they are called from gameplay in the middle of a frame.
class IAudio {
public:
    virtual ~IAudio() = default;
    /// Starts the sound from its beginning. Refused while muted: a muted sound is not played
    /// later either.
    virtual void Play(SoundId id) noexcept = 0;
    /// Muting also silences whatever is still sounding.
    virtual void SetMuted(bool muted) noexcept = 0;
    virtual bool IsMuted() const noexcept = 0;
};
