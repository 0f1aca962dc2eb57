#include "framework/save/stored_record.h"

#include <algorithm>
#include <cctype>

#include "framework/save/saved_bounds.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace Tolvar {

const std::string& StoredText(const StoredRaw& raw) {
    // A record is always written as text: anything else under its key is none the game wrote.
    if (!raw.text) throw SerializationError("it is not stored as text");
    // Refused before it is parsed, which is what would cost the time and the memory.
    if (raw.content.size() > SavedBounds::kMaxRecordBytes)
        throw SerializationError("it is " + std::to_string(raw.content.size()) + " bytes long, more than the " +
                                 std::to_string(SavedBounds::kMaxRecordBytes) + " a saved record may have");
    return raw.content;
}

std::string DamagedRecords::Line(const std::vector<DamagedRecord>& records) {
    std::string line;
    for (const DamagedRecord& r : records) line += (line.empty() ? "" : ", ") + r.told;
    if (line.empty()) return line;
    line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    return line + (records.size() == 1 ? "; the old save is kept" : "; the old saves are kept");
}

void KeepDamagedRecord(const StoredRecord& record, const std::string& content, std::string_view reason) {
    // Never let the next save overwrite what we could not read: keep it aside first.
    const bool replacing = StoredSettings::HasKey(record.damagedKey);
    StoredSettings::SetString(record.damagedKey, content);
    Log::Error("The saved " + std::string(record.what) + " under \"" + std::string(record.key) +
               "\" is damaged and cannot be read (" + std::string(reason) + "); it is kept under \"" +
               std::string(record.damagedKey) + "\"" + (replacing ? ", replacing the older damaged copy there," : "") +
               " and " + std::string(record.outcome));
    // Told once: a value still damaged when it is read again (a restart before it is replaced) is
    // the same news.
    std::vector<DamagedRecord>& found = World::Current().Context<DamagedRecords>().found;
    if (std::none_of(found.begin(), found.end(), [&](const DamagedRecord& r) { return r.key == record.key; }))
        found.push_back({std::string(record.key), std::string(record.damagedKey), std::string(record.told)});
}

}  // namespace Tolvar
