#pragma once
// Haptics in the browser: a pulse is a short `navigator.vibrate` where the browser has one (most
// Android browsers). Elsewhere (iOS, desktops) pulses are counted and nothing is felt. Pulses
// before the player's first tap are not sent either: browsers refuse them then, with a console
// warning each time.
#include "platform/services/haptics.h"

class BrowserHaptics final : public MemoryHaptics {
public:
    /// How long one soft impact buzzes.
    static constexpr int kSoftImpactMs = 15;

    void PlaySoftImpact() override;
};
