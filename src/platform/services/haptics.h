#pragma once
// Haptics: an on/off switch and one soft-impact pulse. A pulse played while switched off is not
// felt. The process-wide backend is a silent in-memory one until the app installs another.
#include <string_view>

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void PlaySoftImpact() = 0;
};

/// Counts pulses: for tests, and the default backend.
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

class Haptics {
public:
    static void SetEnabled(bool enabled) { Current().SetEnabled(enabled); }
    static bool IsEnabled() { return Current().IsEnabled(); }
    static void PlaySoftImpact() { Current().PlaySoftImpact(); }

    static IHaptics& Current();
    /// Not owned. nullptr restores the built-in backend. Returns the previously installed one.
    static IHaptics* Install(IHaptics* haptics);
};

/// Installs a fresh MemoryHaptics (or the given backend) for the lifetime of the object.
class ScopedHaptics {
public:
    ScopedHaptics() : ScopedHaptics(own_) {}
    explicit ScopedHaptics(IHaptics& haptics) : previous_(Haptics::Install(&haptics)) {}
    ~ScopedHaptics() { Haptics::Install(previous_); }
    ScopedHaptics(const ScopedHaptics&) = delete;
    ScopedHaptics& operator=(const ScopedHaptics&) = delete;
    MemoryHaptics& memory() { return own_; }

private:
    MemoryHaptics own_;
    IHaptics* previous_;
};
