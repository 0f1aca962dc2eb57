#include "platform/services/haptics.h"

#include "platform/log/log.h"

namespace {
IHaptics* g_installed = nullptr;
}  // namespace

void MemoryHaptics::PlaySoftImpact() {
    ++requested_;
    if (enabled_) ++played_;
}

void NativeHaptics::PlaySoftImpact() {
    const int before = played();
    MemoryHaptics::PlaySoftImpact();
    if (played() != before) Log::Info("HAPTICS: soft impact");
}

IHaptics& Haptics::Current() {
    static MemoryHaptics builtIn;
    return g_installed ? *g_installed : builtIn;
}

IHaptics* Haptics::Install(IHaptics* haptics) {
    IHaptics* previous = g_installed;
    g_installed = haptics;
    return previous;
}
