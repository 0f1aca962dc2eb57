#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace {

enum class Wave { Sine, Triangle, Noise };

/// One voice of a sound. For noise the frequencies are the low-pass cutoff: a sweep from high to
/// low turns a hiss into a splash.
struct Tone {
    float start;   // seconds from the sound's start
    float length;  // seconds, attack included
    Wave wave;
    float fromHz;
    float toHz;    // the pitch glides from fromHz to toHz over the whole length
    float attack;  // seconds of linear rise from silence
    float gain;    // relative to the sound's other tones
};

struct Recipe {
    std::span<const Tone> tones;
    float peak;  // the loudest sample, as a fraction of full scale
};

// Notes of the chimes.
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kC6 = 1046.5f, kE6 = 1318.5f, kG6 = 1568.0f;

constexpr Tone kCatch[] = {
    {0.00f, 0.14f, Wave::Sine, 320, 900, 0.005f, 1.0f},  // an upward bloop as the fish leaves the water
    {0.00f, 0.10f, Wave::Triangle, 640, 1800, 0.005f, 0.25f},
};
constexpr Tone kStackLand[] = {
    {0.00f, 0.09f, Wave::Sine, 240, 110, 0.003f, 1.0f},  // a soft thud
    {0.00f, 0.03f, Wave::Noise, 2500, 600, 0.001f, 0.6f},
};
constexpr Tone kCoins[] = {
    {0.00f, 0.09f, Wave::Triangle, kG6, kG6, 0.002f, 1.0f},  // two bright clinks
    {0.05f, 0.12f, Wave::Triangle, 2093.0f, 2093.0f, 0.002f, 0.9f},
    {0.05f, 0.12f, Wave::Sine, 4186.0f, 4186.0f, 0.002f, 0.2f},
};
constexpr Tone kPurchase[] = {
    {0.00f, 0.18f, Wave::Sine, kE5, kE5, 0.006f, 1.0f},  // a rising fifth
    {0.09f, 0.26f, Wave::Sine, 987.77f, 987.77f, 0.006f, 1.0f},
    {0.09f, 0.26f, Wave::Triangle, 1975.5f, 1975.5f, 0.006f, 0.15f},
};
constexpr Tone kSplash[] = {
    {0.00f, 0.38f, Wave::Noise, 5000, 400, 0.012f, 1.0f},  // a hiss that darkens as it falls
    {0.00f, 0.12f, Wave::Sine, 180, 70, 0.004f, 0.3f},
};
constexpr Tone kLevelUp[] = {
    {0.00f, 0.16f, Wave::Triangle, kC5, kC5, 0.004f, 1.0f},  // a quick arpeggio up to a sparkle
    {0.06f, 0.16f, Wave::Triangle, kE5, kE5, 0.004f, 1.0f},
    {0.12f, 0.16f, Wave::Triangle, kG5, kG5, 0.004f, 1.0f},
    {0.18f, 0.30f, Wave::Triangle, kC6, kC6, 0.004f, 1.0f},
    {0.18f, 0.30f, Wave::Sine, kE6, kG6, 0.004f, 0.3f},
};
constexpr Tone kPadComplete[] = {
    {0.00f, 0.42f, Wave::Sine, 880.0f, 880.0f, 0.004f, 1.0f},  // a bell-like ding
    {0.00f, 0.30f, Wave::Sine, 1320.0f, 1320.0f, 0.004f, 0.4f},
    {0.00f, 0.12f, Wave::Sine, 2640.0f, 2640.0f, 0.002f, 0.15f},
};
constexpr Tone kClick[] = {
    {0.00f, 0.035f, Wave::Triangle, 1400, 700, 0.001f, 1.0f},
};

Recipe RecipeOf(SoundId id) {
    switch (id) {
        case SoundId::Catch: return {kCatch, 0.55f};
        case SoundId::StackLand: return {kStackLand, 0.45f};
        case SoundId::Coins: return {kCoins, 0.5f};
        case SoundId::Purchase: return {kPurchase, 0.6f};
        case SoundId::Splash: return {kSplash, 0.5f};
        case SoundId::LevelUp: return {kLevelUp, 0.6f};
        case SoundId::PadComplete: return {kPadComplete, 0.55f};
        case SoundId::Click: return {kClick, 0.4f};
    }
    return {};
}

/// White noise from a fixed seed, so that a sound is the same on every start and never draws
/// from the game's own random engine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

constexpr double kTwoPi = 6.283185307179586;

void AddTone(const Tone& tone, int sampleRate, std::uint32_t seed, std::vector<double>& mix) {
    const auto first = static_cast<std::size_t>(std::lround(tone.start * sampleRate));
    const auto count = static_cast<std::size_t>(std::lround(tone.length * sampleRate));
    const double attack = std::max(static_cast<double>(tone.attack), 1.0 / sampleRate);
    const double decay = std::max(static_cast<double>(tone.length) - attack, 1.0 / sampleRate);
    const double ratio = static_cast<double>(tone.toHz) / tone.fromHz;
    Noise noise(seed);
    double phase = 0;
    double lowPassed = 0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double hz = tone.fromHz * std::pow(ratio, t / tone.length);
        double value = 0;
        switch (tone.wave) {
            case Wave::Sine: value = std::sin(kTwoPi * phase); break;
            case Wave::Triangle: value = 4.0 * std::abs(phase - 0.5) - 1.0; break;
            case Wave::Noise:
                lowPassed += (1.0 - std::exp(-kTwoPi * hz / sampleRate)) * (noise.Next() - lowPassed);
                value = lowPassed;
                break;
        }
        phase += hz / sampleRate;
        phase -= std::floor(phase);
        // The rise starts at zero and the fall reaches it, so no sound starts or stops with a click.
        const double envelope = t < attack ? t / attack : std::pow(std::max(0.0, 1.0 - (t - attack) / decay), 2.0);
        mix[first + i] += tone.gain * envelope * value;
    }
}

}  // namespace

float SoundDuration(SoundId id) {
    float end = 0;
    for (const Tone& tone : RecipeOf(id).tones) end = std::max(end, tone.start + tone.length);
    return end;
}

std::vector<std::int16_t> SynthesizeSound(SoundId id, int sampleRate) {
    const Recipe recipe = RecipeOf(id);
    if (sampleRate <= 0 || recipe.tones.empty()) return {};
    std::vector<double> mix(static_cast<std::size_t>(std::lround(SoundDuration(id) * sampleRate)), 0.0);
    std::uint32_t seed = 0x2545F491u + static_cast<std::uint32_t>(SoundIndex(id));
    for (const Tone& tone : recipe.tones) AddTone(tone, sampleRate, seed++, mix);

    double loudest = 0;
    for (double v : mix) loudest = std::max(loudest, std::abs(v));
    const double scale = loudest > 0 ? recipe.peak * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> samples(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) samples[i] = static_cast<std::int16_t>(std::lround(mix[i] * scale));
    return samples;
}
