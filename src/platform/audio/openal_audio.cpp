#include "platform/audio/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <vector>

#include "platform/audio/sound_synth.h"
#include "platform/log/log.h"

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#endif

namespace {

std::string Hex(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(code));
    return text;
}

struct Opened {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALCenum error = ALC_NO_ERROR;
    bool refusedContext = false;  // the device opened, its context did not
};

Opened OpenNow(const std::string& name) {
    Opened opened;
    opened.device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!opened.device) {
        opened.error = alcGetError(nullptr);
        return opened;
    }
    opened.context = alcCreateContext(opened.device, nullptr);
    if (!opened.context) {
        opened.error = alcGetError(opened.device);
        opened.refusedContext = true;
        alcCloseDevice(opened.device);
        opened.device = nullptr;
    }
    return opened;
}

void Close(const Opened& opened) {
    if (opened.context) alcDestroyContext(opened.context);
    if (opened.device) alcCloseDevice(opened.device);
}

#if defined(__EMSCRIPTEN__)
// No threads to wait on there, and opening never waits on anything.
std::optional<Opened> OpenWithin(const std::string& name, std::chrono::milliseconds) { return OpenNow(name); }

struct QuietStderr {};
#else
/// Opens on a thread of its own, so that a sound server that never answers costs the game only the
/// timeout. A device that opens after the game has given up on it is closed again by that thread.
std::optional<Opened> OpenWithin(const std::string& name, std::chrono::milliseconds timeout) {
    struct Attempt {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        bool abandoned = false;
        Opened result;
    };
    auto attempt = std::make_shared<Attempt>();
    try {
        std::thread([attempt, name] {
            const Opened opened = OpenNow(name);
            std::lock_guard lock(attempt->mutex);
            if (attempt->abandoned) {
                Close(opened);
                return;
            }
            attempt->result = opened;
            attempt->done = true;
            attempt->finished.notify_one();
        }).detach();
    } catch (const std::system_error&) {
        return OpenNow(name);  // no thread to spare: open here and hope
    }
    std::unique_lock lock(attempt->mutex);
    if (!attempt->finished.wait_for(lock, timeout, [&] { return attempt->done; })) {
        attempt->abandoned = true;
        return std::nullopt;
    }
    return attempt->result;
}

/// Without a sound card the system's sound libraries print half a screen of their own complaints
/// to stderr while a device is being opened. The game says it in one line instead; whoever wants
/// the libraries' own account sets ALSOFT_LOGLEVEL, and then nothing is held back.
class QuietStderr {
public:
    QuietStderr() {
        if (std::getenv("ALSOFT_LOGLEVEL")) return;
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        std::fflush(stderr);
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved_ >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
        ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
#endif

/// One source a call: the browser's OpenAL library breaks on the batched stop (it hands a source
/// number to a helper that wants the source itself, and the error escapes the frame).
void StopAll(const std::vector<ALuint>& sources) {
    for (ALuint source : sources) alSourceStop(source);
}

}  // namespace

/// What the backend holds while it has a device. Letting go of it frees everything in order.
struct OpenALAudio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::array<ALuint, kSoundCount> buffers{};
    bool madeBuffers = false;
    /// voicesPerSound sources per sound, the sound's own in a row: sound i owns
    /// [i × voicesPerSound, (i + 1) × voicesPerSound).
    std::vector<ALuint> sources;
    int voicesPerSound = 1;
    /// Per sound, its voice that was started longest ago: the next to be (re)started.
    std::array<int, kSoundCount> oldest{};

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() {
        if (context) {
            alcMakeContextCurrent(context);
            if (!sources.empty()) {
                StopAll(sources);
                alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
            }
            if (madeBuffers) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

OpenALAudio::OpenALAudio(const Options& options) {
    std::string failure;
    try {
        failure = Start(options);
    } catch (const std::exception& e) {
        failure = std::string("the sounds could not be made (") + e.what() + ")";
    }
    if (failure.empty()) {
        Log::Info("AUDIO: Device '" + deviceName_ + "' opened: " + std::to_string(kSoundCount) + " sounds, " +
                  std::to_string(device_->sources.size()) + " voices");
        return;
    }
    device_.reset();
    deviceName_.clear();
    Log::Warning("AUDIO: " + failure + "; the game runs without sound");
}

OpenALAudio::~OpenALAudio() = default;

std::string OpenALAudio::Start(const Options& options) {
    const std::string label = options.deviceName.empty() ? "the audio device" : "the audio device '" + options.deviceName + "'";
    std::optional<Opened> opened;
    {
        [[maybe_unused]] QuietStderr quiet;
        opened = OpenWithin(options.deviceName, options.openTimeout);
    }
    if (!opened) return label + " did not answer within " + std::to_string(options.openTimeout.count()) + " ms";
    const std::string code = " (ALC error " + Hex(opened->error) + ")";
    if (opened->refusedContext) return label + " opened but gave no context" + code;
    if (!opened->device) return (options.deviceName.empty() ? "no audio device could be opened" : label + " could not be opened") + code;

    device_ = std::make_unique<Device>();
    Device& d = *device_;
    d.device = opened->device;
    d.context = opened->context;
    d.voicesPerSound = options.voicesPerSound > 0 ? options.voicesPerSound : 1;
    if (!alcMakeContextCurrent(d.context)) return "the audio context could not be made current";
    const ALCchar* name = alcGetString(d.device, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "";
    alGetError();  // start from a clean slate

    alGenBuffers(static_cast<ALsizei>(d.buffers.size()), d.buffers.data());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) return "the audio device gave no buffers (AL error " + Hex(error) + ")";
    d.madeBuffers = true;
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        const std::vector<std::int16_t> samples = SynthesizeSound(kAllSounds[i], kSoundSampleRate);
        alBufferData(d.buffers[i], AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                     kSoundSampleRate);
    }
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) return "the sounds could not be loaded (AL error " + Hex(error) + ")";

    d.sources.resize(kSoundCount * static_cast<std::size_t>(d.voicesPerSound));
    alGenSources(static_cast<ALsizei>(d.sources.size()), d.sources.data());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        d.sources.clear();
        return "the audio device gave no voices (AL error " + Hex(error) + ")";
    }
    for (std::size_t i = 0; i < d.sources.size(); ++i) {
        const ALuint source = d.sources[i];
        // Bound once and for good: binding a buffer costs the library an allocation.
        alSourcei(source, AL_BUFFER, static_cast<ALint>(d.buffers[i / static_cast<std::size_t>(d.voicesPerSound)]));
        // Effects sound where the listener is, not somewhere in the world.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
    }
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) return "the voices could not be set up (AL error " + Hex(error) + ")";
    alListenerf(AL_GAIN, muted_ ? 0.0f : 1.0f);
    return "";
}

void OpenALAudio::Play(SoundId id) noexcept {
    const std::size_t sound = SoundIndex(id);
    if (muted_ || !device_ || sound == kSoundCount) return;
    Device& d = *device_;
    int& voice = d.oldest[sound];
    // Playing a voice that still sounds starts it again from the beginning.
    alSourcePlay(d.sources[sound * static_cast<std::size_t>(d.voicesPerSound) + static_cast<std::size_t>(voice)]);
    voice = (voice + 1) % d.voicesPerSound;
}

void OpenALAudio::SetMuted(bool muted) noexcept {
    muted_ = muted;
    if (!device_) return;
    alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
    if (muted) StopAll(device_->sources);
}

int OpenALAudio::PlayingVoices() const {
    if (!device_) return 0;
    int playing = 0;
    for (ALuint source : device_->sources) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) ++playing;
    }
    return playing;
}
