#pragma once
// Haptics: an on/off switch and one soft-impact pulse. A pulse played while switched off is not
// felt. Each world has a backend of its own (see services.h): one that counts pulses unless the
// shell gives it another.
#include <string_view>

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void PlaySoftImpact() = 0;
};

/// Counts pulses: a world's default, and for tests.
class MemoryHaptics : public IHaptics {
public:
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool IsEnabled() const override { return enabled_; }
    void PlaySoftImpact() override;

    /// Pulses asked for, and those played because haptics were on.
    int requested() const { return requested_; }
    int played() const { return played_; }

private:
    bool enabled_ = true;
    int requested_ = 0;
    int played_ = 0;
};

/// The desktop backend: there is no motor to drive, so it counts pulses and logs each one played.
class NativeHaptics final : public MemoryHaptics {
public:
    void PlaySoftImpact() override;
};

/// Game code's door to the current world's haptics backend.
class Haptics {
public:
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    static void PlaySoftImpact();
};
