// The progress record as the game reads it at start-up: any text under "saveKey", and any bytes
// behind its Base64. Each input is tried both ways, and once more as bytes whose checksum is made
// right (random bytes almost never carry one, and without it nothing behind the checksum would be
// tried on a current record). The decoder must either refuse an input with a SerializationError or
// return a record the game could have written, every value within the bounds a save may hold; a record of the current version must then write
// back to exactly the bytes it was read from (anything else means altered bytes were taken for a
// good record), and an older one must read back equal once rewritten.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "framework/save/player_data.h"
#include "framework/save/saved_bounds.h"
#include "platform/serialization/crc32.h"

namespace {
void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "progress_record: %s\n", what);
    std::abort();
}

bool Within(std::int32_t value, std::int32_t bound) { return value >= 0 && value <= bound; }

void CheckDecoded(const Tolvar::PlayerData& record, std::span<const std::uint8_t> bytes) {
    using namespace Tolvar::SavedBounds;
    Require(Within(record.Money, kMaxMoney), "money beyond the bounds was accepted");
    Require(Within(record.CurrentFishLevel, kMaxLevel) && Within(record.CurrentZoneLevel, kMaxLevel),
            "a level beyond the bounds was accepted");
    if (record.ZooConfigurations)
        for (const ZooConfigurationSave& animal : *record.ZooConfigurations)
            Require(Within(animal.level, kMaxLevel), "an animal level beyond the bounds was accepted");
    for (int step : record.SavedTutorSteps()) Require(step >= 1 && step <= kMaxTutorialStepId, "a tutorial step id beyond the bounds was accepted");
    const Bytes rewritten = ToBytes(record);
    const std::uint32_t version = bytes[1] | bytes[2] << 8 | bytes[3] << 16 | static_cast<std::uint32_t>(bytes[4]) << 24;
    if (version == Tolvar::PlayerData::saveVersion)
        Require(std::equal(rewritten.begin(), rewritten.end(), bytes.begin(), bytes.end()),
                "a current record does not write back to the bytes it was read from");
    Require(FromBytes<Tolvar::PlayerData>(rewritten) == record, "a rewritten record reads back different");
}

void TryBytes(std::span<const std::uint8_t> bytes) {
    try {
        CheckDecoded(FromBytes<Tolvar::PlayerData>(bytes), bytes);
    } catch (const SerializationError&) {
    }
}

/// `bytes` with its last four replaced by the checksum of the others.
Bytes WithChecksum(std::span<const std::uint8_t> bytes) {
    Bytes sealed(bytes.begin(), bytes.end());
    const std::size_t n = sealed.size() - 4;
    const std::uint32_t crc = Crc32(std::span(sealed).first(n));
    for (int i = 0; i < 4; ++i) sealed[n + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return sealed;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    TryBytes(bytes);
    if (size >= 9) TryBytes(WithChecksum(bytes));

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Tolvar::PlayerData record = FromBase64<Tolvar::PlayerData>(text);
        const Bytes decoded = Base64::Decode(text);
        Require(Base64::Encode(decoded) == text, "Base64 text that is not what the encoder writes was accepted");
        CheckDecoded(record, decoded);
    } catch (const SerializationError&) {
    }
    return 0;
}
