#include "platform/services/browser_haptics.h"

#include <emscripten.h>

EM_JS(void, tidepaws_vibrate, (int milliseconds), {
    try {
        var navigator = globalThis.navigator;
        if (!navigator || typeof navigator.vibrate !== "function") return;
        if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
        navigator.vibrate(milliseconds);
    } catch (e) {
        // A page that forbids vibration (a permissions policy) plays on without it.
    }
});

void BrowserHaptics::PlaySoftImpact() {
    const int before = played();
    MemoryHaptics::PlaySoftImpact();
    if (played() != before) tidepaws_vibrate(kSoftImpactMs);
}
