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
    const int before = played();
    MemoryHaptics::PlaySoftImpact();
    if (played() != before) playedTimes_.push_back(Now());
}
