/*
 * Forwards each call to the audio backend of the world that is current at that moment, and quietly
 * does nothing when there is none.
 */
#include "platform/audio/audio.h"

#include "platform/scene/world.h"
#include "platform/services/services.h"

namespace {
// Looked up anew on every call, so no backend pointer outlives its world.
IAudio* Current() noexcept {
    World* world = World::CurrentOrNull();
    return world ? world->services().audio : nullptr;
}
}  // namespace

void Audio::Play(SoundId id) noexcept {
    if (IAudio* audio = Current()) audio->Play(id);
}
void Audio::SetMuted(bool muted) noexcept {
    if (IAudio* audio = Current()) audio->SetMuted(muted);
}
bool Audio::IsMuted() noexcept {
    IAudio* audio = Current();
    return audio && audio->IsMuted();
}
