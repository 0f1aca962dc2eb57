#pragma once
// Every record the game keeps in stored settings (the progress, the tutorial's progress, the items
// demo's inventory) is read through here, so that a stored value that cannot be read is handled
// the same way for all of them: it is copied as it is (byte for byte, whatever kind of value it
// is) to the record's damaged key before anything can be written over it, an error in the log
// names both keys and what was wrong, and the caller goes on from a fresh record. The damaged
// value itself stays under the record's key until the next save of that record replaces it.
//
// Each record found damaged is also listed, once, in the world's DamagedRecords, which the shells
// read (through GameSession) to tell the player on screen.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/serialization_error.h"
#include "platform/storage/stored_settings.h"

namespace Tolvar {

/// One record in stored settings.
struct StoredRecord {
    /// Where the record lives ("saveKey").
    std::string_view key;
    /// Where a copy of a stored value that cannot be read is kept ("saveKey.damaged").
    std::string_view damagedKey;
    /// How the log names the record ("progress").
    std::string_view what;
    /// What the game does instead of reading it ("the game starts from a new record").
    std::string_view outcome;
    /// The same, in the player's words ("a new game started").
    std::string_view told;
};

/// A record found damaged: which one, where its copy is, and what the player is told of it.
struct DamagedRecord {
    std::string key;
    std::string damagedKey;
    std::string told;

    bool operator==(const DamagedRecord&) const = default;
};

/// The records a game has found damaged since its world began, each once, in the order found
/// (World::Context<DamagedRecords>()).
struct DamagedRecords {
    std::vector<DamagedRecord> found;

    /// The title of the notice that tells the player.
    static constexpr const char* kTitle = "Saved progress could not be read";
    /// Its line: what became of each record, and that the old save is kept ("A new game started;
    /// the old save is kept"). Empty when `records` is.
    static std::string Line(const std::vector<DamagedRecord>& records);
};

/// Copies `content`, the unreadable value of `record`, to its damaged key (replacing an older copy)
/// and reports `reason` as an error.
void KeepDamagedRecord(const StoredRecord& record, const std::string& content, std::string_view reason);

/// The text of a stored value; throws SerializationError when the value is no text a record can be
/// read from: an int, or whatever else another program put under the key, or a text longer than
/// SavedBounds::kMaxRecordBytes.
const std::string& StoredText(const StoredRaw& raw);

/// The record stored under `record.key`, turned from its text by `parse` (which throws
/// SerializationError for text that holds no such record); a fresh T when nothing is stored or
/// what is stored cannot be read, which is then kept aside as it is (KeepDamagedRecord), whatever
/// kind of value it is.
template <class T, class Parse>
T LoadStoredRecord(const StoredRecord& record, Parse&& parse) {
    const std::optional<StoredRaw> raw = StoredSettings::GetRaw(record.key);
    if (!raw) return T{};
    try {
        return parse(StoredText(*raw));
    } catch (const SerializationError& e) {
        KeepDamagedRecord(record, raw->content, e.what());
        return T{};
    }
}

/// The record as stored right now, read without a word or a write: a fresh T when nothing is
/// stored, nullopt when what is stored cannot be read.
template <class T, class Parse>
std::optional<T> PeekStoredRecord(const StoredRecord& record, Parse&& parse) {
    const std::optional<StoredRaw> raw = StoredSettings::GetRaw(record.key);
    if (!raw) return T{};
    try {
        return parse(StoredText(*raw));
    } catch (const SerializationError&) {
        return std::nullopt;
    }
}

}  // namespace Tolvar
