#pragma once
// Real sound through OpenAL: every effect is made into a buffer when the backend starts, and each
// sound has a few voices (sources) of its own, bound to its buffer once, so that playing is a
// single restart of the sound's oldest voice and allocates nothing. A sound played more often
// than it has voices cuts its own oldest copy short.
//
// Only core OpenAL 1.1 is used, which OpenAL Soft on the desktop and emscripten's Web Audio
// version both offer. With no device (a server, CI, a browser build under node) the backend
// says so in one "AUDIO:" warning and from then on plays nothing; it never fails the game.
//
// One per process: it makes its context the current one. Calls come from the game's thread.
#include <chrono>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

class OpenALAudio final : public IAudio {
public:
    struct Options {
        /// The device to open; empty for the system's default.
        std::string deviceName;
        /// How long start-up waits for a device before going on without sound. A sound server
        /// that does not answer must not hold up the game.
        std::chrono::milliseconds openTimeout{2000};
        /// Copies of one sound that can sound at once.
        int voicesPerSound = 4;
    };

    OpenALAudio() : OpenALAudio(Options{}) {}
    explicit OpenALAudio(const Options& options);
    ~OpenALAudio() override;
    OpenALAudio(const OpenALAudio&) = delete;
    OpenALAudio& operator=(const OpenALAudio&) = delete;

    void Play(SoundId id) noexcept override;
    void SetMuted(bool muted) noexcept override;
    bool IsMuted() const noexcept override { return muted_; }

    /// False when no device could be opened and set up: everything is silent.
    bool HasDevice() const { return device_ != nullptr; }
    /// The opened device's name ("" without one).
    const std::string& deviceName() const { return deviceName_; }
    /// Voices sounding right now (0 without a device).
    int PlayingVoices() const;

private:
    struct Device;
    /// Opens the device and makes the sounds; says why when it cannot ("" when it could).
    std::string Start(const Options& options);

    std::unique_ptr<Device> device_;
    std::string deviceName_;
    bool muted_ = false;
};
