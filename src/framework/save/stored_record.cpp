#include "framework/save/stored_record.h"

#include "platform/log/log.h"

namespace Tolvar {

const std::string& StoredText(const StoredRaw& raw) {
    // A record is always written as text: anything else under its key is none the game wrote.
    if (!raw.text) throw SerializationError("it is not stored as text");
    return raw.content;
}

void KeepDamagedRecord(const StoredRecord& record, const std::string& content, std::string_view reason) {
    // Never let the next save overwrite what we could not read: keep it aside first.
    const bool replacing = StoredSettings::HasKey(record.damagedKey);
    StoredSettings::SetString(record.damagedKey, content);
    Log::Error("The saved " + std::string(record.what) + " under \"" + std::string(record.key) +
               "\" is damaged and cannot be read (" + std::string(reason) + "); it is kept under \"" +
               std::string(record.damagedKey) + "\"" + (replacing ? ", replacing the older damaged copy there," : "") +
               " and " + std::string(record.outcome));
}

}  // namespace Tolvar
