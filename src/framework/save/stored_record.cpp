#include "framework/save/stored_record.h"

#include "platform/log/log.h"

namespace Tolvar {

void KeepDamagedRecord(const StoredRecord& record, const std::string& text, std::string_view reason) {
    // Never let the next save overwrite what we could not read: keep the text aside first.
    const bool replacing = StoredSettings::HasKey(record.damagedKey);
    StoredSettings::SetString(record.damagedKey, text);
    Log::Error("The saved " + std::string(record.what) + " under \"" + std::string(record.key) +
               "\" is damaged and cannot be read (" + std::string(reason) + "); it is kept under \"" +
               std::string(record.damagedKey) + "\"" + (replacing ? ", replacing the older damaged copy there," : "") +
               " and " + std::string(record.outcome));
}

}  // namespace Tolvar
