/*
 * Turns a rising count of played pulses into a marker that fades out. AddLine() reads the world's
 * clock and the count, and Draw() works only from what it stored, so AddLine() comes first in a
 * frame.
 */
#include "app/render/pulse_marker.h"

#include "app/render/debug_overlay.h"
#include "app/render/hud_renderer.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"

void PulseMarker::AddLine(DebugLines& lines, const World& world) {
    now_ = world.time();
    const IHaptics* haptics = world.services().haptics;
    const auto* counts = dynamic_cast<const MemoryHaptics*>(haptics);
    if (!counts) {
        lines.Addf("haptics: %s (a device)", haptics->IsEnabled() ? "on" : "off");
        return;
    }
    // A count that has dropped, as after a change of world, is taken over without a flash.
    if (counts->played() != played_) {
        if (counts->played() > played_) lastPulse_ = now_;
        played_ = counts->played();
    }
    lines.Addf("haptics: %s, pulses %d requested, %d played", counts->IsEnabled() ? "on" : "off", counts->requested(),
               counts->played());
}

void PulseMarker::Draw(HudRenderer& hud, float x, float y, float size) const {
    const double age = now_ - lastPulse_;
    // The age is negative when the world's clock has gone back since the pulse.
    if (age < 0 || age > kFlashSeconds) return;
    // Halfway, at 0.175 s, fade is 0.5 and the ring's radius has grown from 0.5 to 0.65 of `size`.
    const float fade = static_cast<float>(1.0 - age / kFlashSeconds);
    hud.Disc(x + size * 0.5f, y + size * 0.5f, size * 0.45f, {1.0f, 0.55f, 0.15f, fade});
    hud.Disc(x + size * 0.5f, y + size * 0.5f, size * 0.5f * (1.0f + 0.6f * (1.0f - fade)), {1.0f, 0.55f, 0.15f, fade}, 0.8f);
}
