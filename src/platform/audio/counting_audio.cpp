/*
 * Tallies play requests instead of sounding them, splitting them by the mute state at the time of
 * the call.
 */
#include "platform/audio/counting_audio.h"

void CountingAudio::Play(SoundId id) noexcept {
    const std::size_t i = SoundIndex(id);
    // An index of kSoundCount marks an id outside the known sounds; it is dropped before either
    // tally.
    if (i == kSoundCount) return;
    if (muted_) ++mutedPlays_;
    else ++played_[i];
}

int CountingAudio::played(SoundId id) const {
    const std::size_t i = SoundIndex(id);
    return i == kSoundCount ? 0 : played_[i];
}

int CountingAudio::totalPlayed() const {
    int total = 0;
    for (int n : played_) total += n;
    return total;
}

std::array<CountingAudio::Count, kSoundCount> CountingAudio::Counts() const {
    std::array<Count, kSoundCount> counts;
    for (std::size_t i = 0; i < kSoundCount; ++i) counts[i] = {SoundName(kAllSounds[i]), played_[i]};
    return counts;
}
