#pragma once
// The services a run installs so that its report can tell what the game sent out: every design
// event with the simulated time it was sent, every haptic pulse and every sound.
#include <string>
#include <vector>

#include "platform/audio/counting_audio.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"

struct TimedDesignEvent {
    double time = 0;
    std::string name;
    float value = 0;
};

/// Keeps every design event in order, stamped with the current world's scaled time, and passes
/// each on to `forward` (the analytics.jsonl file) when one is given.
class RecordingAnalytics final : public IAnalytics {
public:
    explicit RecordingAnalytics(IAnalytics* forward = nullptr) : forward_(forward) { events_.reserve(256); }
    void TrackDesignEvent(std::string_view eventName, float value) override;
    const std::vector<TimedDesignEvent>& events() const { return events_; }

private:
    IAnalytics* forward_;
    std::vector<TimedDesignEvent> events_;
};

/// Counts pulses like the in-memory backend and keeps the simulated time of each one felt.
class RecordingHaptics final : public MemoryHaptics {
public:
    RecordingHaptics() { playedTimes_.reserve(256); }
    void PlaySoftImpact() override;
    const std::vector<double>& playedTimes() const { return playedTimes_; }

private:
    std::vector<double> playedTimes_;
};

/// Counts sounds like CountingAudio and passes every call on to `forward` (the sound device) when
/// one is given, so that a window's report counts what the player heard.
class RecordingAudio final : public IAudio {
public:
    explicit RecordingAudio(IAudio* forward = nullptr) : forward_(forward) {}
    void Play(SoundId id) noexcept override;
    void SetMuted(bool muted) noexcept override;
    bool IsMuted() const noexcept override { return counts_.IsMuted(); }
    const CountingAudio& counts() const { return counts_; }

private:
    IAudio* forward_;
    CountingAudio counts_;
};
