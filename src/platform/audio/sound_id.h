#pragma once
// The game's sound effects. Each one is made in code when a backend starts (sound_synth.h).
#include <array>
#include <cstddef>
#include <string_view>

enum class SoundId {
    Catch,        // a fish is caught and leaves the water
    StackLand,    // a fish lands on a stack
    Coins,        // coins counted out at a sale
    Purchase,     // an animal or a zone is bought
    Splash,       // something goes into the water
    LevelUp,      // the level-up burst
    PadComplete,  // a pad has been stood on long enough
    Click,        // a button press
};

inline constexpr std::size_t kSoundCount = 8;

/// Every sound, in enumeration order: for tables and reports.
inline constexpr std::array<SoundId, kSoundCount> kAllSounds = {
    SoundId::Catch, SoundId::StackLand, SoundId::Coins,       SoundId::Purchase,
    SoundId::Splash, SoundId::LevelUp,  SoundId::PadComplete, SoundId::Click,
};

/// The position of a sound in kAllSounds, or kSoundCount for a value outside the enumeration.
constexpr std::size_t SoundIndex(SoundId id) {
    const auto i = static_cast<std::size_t>(id);
    return i < kSoundCount ? i : kSoundCount;
}

/// The sound's plain name, as reports print it ("coins", "level_up"); "" outside the enumeration.
constexpr std::string_view SoundName(SoundId id) {
    switch (id) {
        case SoundId::Catch: return "catch";
        case SoundId::StackLand: return "stack_land";
        case SoundId::Coins: return "coins";
        case SoundId::Purchase: return "purchase";
        case SoundId::Splash: return "splash";
        case SoundId::LevelUp: return "level_up";
        case SoundId::PadComplete: return "pad_complete";
        case SoundId::Click: return "click";
    }
    return "";
}
