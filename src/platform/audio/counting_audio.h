#pragma once
// Counts the sounds played, per sound, without making any: for tests and headless runs, whose
// report prints the counts.
#include <array>
#include <string_view>

#include "platform/audio/audio_backend.h"

class CountingAudio final : public IAudio {
public:
    struct Count {
        std::string_view sound;  // SoundName
        int played = 0;
    };

    void Play(SoundId id) noexcept override;
    void SetMuted(bool muted) noexcept override { muted_ = muted; }
    bool IsMuted() const noexcept override { return muted_; }

    /// Plays of this sound that were heard (asked for while not muted).
    int played(SoundId id) const;
    int totalPlayed() const;
    /// Plays asked for while muted: refused, so counted in no sound's total.
    int mutedPlays() const { return mutedPlays_; }
    /// Every sound with its plays, in enumeration order, for a report to print.
    std::array<Count, kSoundCount> Counts() const;

private:
    std::array<int, kSoundCount> played_{};
    int mutedPlays_ = 0;
    bool muted_ = false;
};
