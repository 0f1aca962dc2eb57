/*
 * Records what the game sends out before passing it on to a forward backend, where one was given.
 * Times come from the current world, or are 0 without one.
 */
#include "app/session/recording_services.h"

#include "platform/scene/world.h"

namespace {
double Now() {
    const World* world = World::CurrentOrNull();
    return world ? world->time() : 0.0;
}
}  // namespace

void RecordingAnalytics::TrackDesignEvent(std::string_view eventName, float value) {
    events_.push_back({Now(), std::string(eventName), value});
    if (forward_) forward_->TrackDesignEvent(eventName, value);
}

void RecordingHaptics::PlaySoftImpact() {
    // A request that leaves played() unchanged gets no time.
    const int before = played();
    MemoryHaptics::PlaySoftImpact();
    if (played() != before) playedTimes_.push_back(Now());
}

void RecordingAudio::Play(SoundId id) noexcept {
    counts_.Play(id);
    if (forward_) forward_->Play(id);
}

void RecordingAudio::SetMuted(bool muted) noexcept {
    counts_.SetMuted(muted);
    if (forward_) forward_->SetMuted(muted);
}
