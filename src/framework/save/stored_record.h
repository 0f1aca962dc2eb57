#pragma once
// Every record the game keeps in stored settings (the progress, the tutorial's progress, the items
// demo's inventory) is read through here, so that a stored value that cannot be read is handled
// the same way for all of them: it is copied as it is to the record's damaged key before anything
// can be written over it, an error in the log names both keys and what was wrong, and the caller
// goes on from a fresh record. The damaged value itself stays under the record's key until the
// next save of that record replaces it.
#include <optional>
#include <string>
#include <string_view>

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
};

/// Copies `text`, the unreadable value of `record`, to its damaged key (replacing an older copy)
/// and reports `reason` as an error.
void KeepDamagedRecord(const StoredRecord& record, const std::string& text, std::string_view reason);

/// The record stored under `record.key`, turned from its text by `parse` (which throws
/// SerializationError for text that holds no such record); a fresh T when nothing is stored or
/// what is stored cannot be read, which is then kept aside (KeepDamagedRecord).
template <class T, class Parse>
T LoadStoredRecord(const StoredRecord& record, Parse&& parse) {
    if (!StoredSettings::HasKey(record.key)) return T{};
    const std::string text = StoredSettings::GetString(record.key);
    try {
        return parse(text);
    } catch (const SerializationError& e) {
        KeepDamagedRecord(record, text, e.what());
        return T{};
    }
}

/// The record as stored right now, read without a word or a write: a fresh T when nothing is
/// stored, nullopt when what is stored cannot be read.
template <class T, class Parse>
std::optional<T> PeekStoredRecord(const StoredRecord& record, Parse&& parse) {
    if (!StoredSettings::HasKey(record.key)) return T{};
    try {
        return parse(StoredSettings::GetString(record.key));
    } catch (const SerializationError&) {
        return std::nullopt;
    }
}

}  // namespace Tolvar
