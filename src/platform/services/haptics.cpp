/*
 * Forwards the static calls to the current world's backend, where every pulse counts as requested
 * but as played only while enabled.
 */
#include "platform/services/haptics.h"

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"

namespace {
IHaptics& Current() { return *World::Current().services().haptics; }
}  // namespace

void MemoryHaptics::PlaySoftImpact() {
    ++requested_;
    if (enabled_) ++played_;
}

void NativeHaptics::PlaySoftImpact() {
    // A changed count shows that the base class let the pulse through.
    const int before = played();
    MemoryHaptics::PlaySoftImpact();
    if (played() != before) Log::Info("HAPTICS: soft impact");
}

void Haptics::SetEnabled(bool enabled) { Current().SetEnabled(enabled); }
bool Haptics::IsEnabled() { return Current().IsEnabled(); }
void Haptics::PlaySoftImpact() { Current().PlaySoftImpact(); }
