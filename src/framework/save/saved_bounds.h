#pragma once
// What a saved record may hold. Every value read from a save is checked against these bounds, and
// a record outside them is damaged (kept aside, a new start): they are limits no play can pass,
// since the game's own arithmetic stops at them, so each value loaded is one that arithmetic is
// safe with. They are fixed here rather than taken from the level file, because a later level
// file may list fewer levels or zones and an old save must still load.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Tolvar::SavedBounds {

/// The highest level an animal, the fish level and the zone level may reach: a level file's pads
/// sell at most this many levels of an animal, the fish level follows the animals' (or the debug
/// action, which stops here), and zone purchases stop here. Far from overflowing when one is added.
inline constexpr std::int32_t kMaxLevel = 1000;

/// The most money a player can hold. Every credit (a sale, the debug action) stops here, and it
/// leaves more than a billion below the largest 32-bit value, so that no single payout added to it
/// can wrap even before it is held back.
inline constexpr std::int32_t kMaxMoney = 1'000'000'000;

/// The highest id of a reported tutorial step (the game's steps report 1 to 5).
inline constexpr std::int32_t kMaxTutorialStepId = 1000;

/// The largest amount of one kind in the items inventory: every Add stops here. Counts are floats,
/// so this stays well inside what a float holds.
inline constexpr float kMaxItemCount = 1e9f;

/// The most bytes a stored record's value may have (1 MiB, as an input script may). The game's
/// own records stay far below it (the largest progress record is a few kilobytes); a larger value
/// is damaged, and kept aside without being parsed, so that a start never spends seconds and
/// gigabytes on it, as a level file larger than its own cap is refused unread.
inline constexpr std::size_t kMaxRecordBytes = 1024 * 1024;

/// `value + amount`, held within [0, bound] and computed without overflow.
constexpr std::int32_t AddWithin(std::int32_t value, std::int32_t amount, std::int32_t bound) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{value} + amount, 0, bound));
}

}  // namespace Tolvar::SavedBounds
