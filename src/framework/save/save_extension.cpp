#include "framework/save/save_extension.h"

#include <string>

#include "platform/log/log.h"

namespace Tolvar {

void SaveExtension::KeepDamaged(std::string_view key, std::string_view damagedKey, std::string_view reason,
                                std::string_view what, std::string_view outcome) {
    // Never let the next save overwrite what we could not read: keep the text aside first.
    const std::string damaged = StoredSettings::GetString(key);
    const bool replacing = StoredSettings::HasKey(damagedKey);
    Log::Error("The saved " + std::string(what) + " under \"" + std::string(key) + "\" is damaged and cannot be read (" +
               std::string(reason) + "); it is kept under \"" + std::string(damagedKey) + "\"" +
               (replacing ? ", replacing the older damaged copy there," : "") + " and " + std::string(outcome));
    StoredSettings::SetString(damagedKey, damaged);
}

}  // namespace Tolvar
