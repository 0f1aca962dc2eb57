/*
 * Preserves a stored value that failed to decode by copying it to its damaged key and logging why.
 */
#include "framework/save_extension.h"

#include "platform/log/log.h"

namespace Tolvar {

void SaveExtension::KeepDamaged(std::string_view key, std::string_view what, std::string_view why) {
    const std::string damagedKey = DamagedKey(key);
    // Must be asked before SetString below, which creates the key and would make every copy look
    // like a replacement.
    const bool replacing = StoredSettings::HasKey(damagedKey);
    Log::Error("The saved " + std::string(what) + " under \"" + std::string(key) + "\" is damaged and cannot be read (" +
               std::string(why) + "); it is kept under \"" + damagedKey + "\"" +
               (replacing ? ", replacing the older damaged copy there," : "") + " and the game starts from a new record");
    StoredSettings::SetString(damagedKey, StoredSettings::GetString(key));
}

}  // namespace Tolvar
