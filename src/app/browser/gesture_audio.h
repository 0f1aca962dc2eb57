#pragma once
// Sound in the page. A browser lets a page make sound only after the player has touched, clicked or
// typed in it: a sound device opened before that starts suspended, with a console warning. So the
// OpenAL device (emscripten's, over Web Audio) opens at the first gesture, from inside its event,
// and until then sounds are dropped (nothing could be heard yet). Phones suspend a page's sound
// while it is in the background or a call comes in; every later gesture resumes it.
#include <optional>

#include "platform/audio/audio_backend.h"
#include "platform/audio/openal_audio.h"

class GestureAudio final : public IAudio {
public:
    /// Call from inside a touch, click or key event: opens the device the first time, resumes it
    /// after that.
    void OnGesture();
    /// Whether the device was opened (it may still have found no sound output).
    bool opened() const { return device_.has_value(); }

    void Play(SoundId id) noexcept override;
    void SetMuted(bool muted) noexcept override;
    bool IsMuted() const noexcept override { return muted_; }

private:
    std::optional<OpenALAudio> device_;
    bool muted_ = false;
};
