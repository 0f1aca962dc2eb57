#pragma once
// The sound effects are made in code rather than shipped as files: a few tones each (sine,
// triangle or filtered noise, each with a short attack, a decay to silence and an optional pitch
// sweep), mixed and scaled to the sound's own peak level.
#include <cstdint>
#include <vector>

#include "platform/audio/sound_id.h"

inline constexpr int kSoundSampleRate = 44100;

/// How long the sound lasts, in seconds (0 outside the enumeration).
float SoundDuration(SoundId id);

/// The sound as mono 16-bit samples at the given rate: round(SoundDuration × rate) of them,
/// starting from silence and fading back to it, never at full scale. The same every time.
std::vector<std::int16_t> SynthesizeSound(SoundId id, int sampleRate = kSoundSampleRate);
