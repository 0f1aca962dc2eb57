/*
 * Passes sound calls to a device that exists only after the first gesture; earlier Play calls do
 * nothing, while SetMuted is remembered.
 */
#include "app/browser/gesture_audio.h"

#include <emscripten.h>

// Resumes every Web Audio context of emscripten's OpenAL that is not running.
EM_JS(void, tidepaws_resume_audio, (), {
    if (typeof AL !== "object" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var context = AL.contexts[id].audioCtx;
        if (context && context.state !== "running" && context.state !== "closed") context.resume().catch(function() {});
    }
});

void GestureAudio::OnGesture() {
    if (device_) {
        tidepaws_resume_audio();
        return;
    }
    device_.emplace();
    // A mute chosen before the first gesture lives only in muted_, so the new device must be told.
    device_->SetMuted(muted_);
}

void GestureAudio::Play(SoundId id) noexcept {
    if (device_) device_->Play(id);
}

void GestureAudio::SetMuted(bool muted) noexcept {
    muted_ = muted;
    if (device_) device_->SetMuted(muted);
}
