/*
 * Connects the stored progress to the running game. Process loads one record, shares it through
 * Bootstrap's injection list and subscribes Save, so changes systems make to that shared object
 * are what gets written. Unreadable text is copied to a second key, and play starts from default
 * values.
 */
#include "framework/player_data_installer.h"

#include <stdexcept>
#include <string>

#include "framework/bootstrap.h"
#include "framework/save_extension.h"
#include "platform/log/log.h"
#include "platform/storage/stored_settings.h"

namespace Tolvar {

void PlayerDataInstaller::Process() {
    Bootstrap* bootstrap = Bootstrap::Instance();
    if (!bootstrap) throw std::logic_error("PlayerDataInstaller needs a Bootstrap in the scene");
    // Loaded before Save is subscribed, so no save request can reach this installer while the
    // stored progress is still unread.
    data = std::make_shared<PlayerData>(Load());
    bootstrap->itemsToInject.emplace_back(data);
    bootstrap->SaveEvent.Add(this, &PlayerDataInstaller::Save);
}

PlayerData PlayerDataInstaller::Load() {
    try {
        return SaveExtension::Load<PlayerData>(saveKey, PlayerData());
    } catch (const SerializationError& e) {
        // Never let the next save overwrite progress we could not read: keep the text aside first.
        const std::string damaged = StoredSettings::GetString(saveKey);
        // Checked before the copy is written, since afterwards the key would exist in every case.
        const bool replacing = StoredSettings::HasKey(damagedSaveKey);
        Log::Error(std::string("The saved progress under \"") + saveKey + "\" is damaged and cannot be read (" + e.what() +
                   "); it is kept under \"" + damagedSaveKey + "\"" +
                   (replacing ? ", replacing the older damaged copy there," : "") + " and the game starts from a new record");
        StoredSettings::SetString(damagedSaveKey, damaged);
        return PlayerData();
    }
}

void PlayerDataInstaller::Save() {
    // Without a record, as before Process has run, nothing is written and the stored progress
    // stays untouched.
    if (data) SaveExtension::Save<PlayerData>(*data, saveKey);
}

void PlayerDataInstaller::OnDestroy() {
    if (Bootstrap* bootstrap = Bootstrap::Instance()) bootstrap->SaveEvent.RemoveAll(this);
}

}  // namespace Tolvar
