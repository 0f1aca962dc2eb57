#include "platform/audio/audio.h"

#include "platform/audio/silent_audio.h"

namespace {
IAudio* g_installed = nullptr;
}  // namespace

IAudio& Audio::Current() noexcept {
    static SilentAudio builtIn;
    return g_installed ? *g_installed : builtIn;
}

IAudio* Audio::Install(IAudio* audio) noexcept {
    IAudio* previous = g_installed;
    g_installed = audio;
    return previous;
}
