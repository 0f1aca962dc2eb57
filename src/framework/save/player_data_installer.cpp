/*
 * Loads the progress record, shares it with the systems through Bootstrap and writes that same
 * object back on each save event until the component is destroyed.
 */
#include "framework/save/player_data_installer.h"

#include "framework/bootstrap.h"
#include "framework/save/save_extension.h"

namespace Tolvar {

void PlayerDataInstaller::Process() {
    Bootstrap& bootstrap = Bootstrap::InScene("PlayerDataInstaller");
    data = std::make_shared<PlayerData>(Load());
    bootstrap.itemsToInject.emplace_back(data);
    // Subscribed after loading, so a save cannot replace stored progress that has not been read
    // yet.
    bootstrap.SaveEvent.Add(this, &PlayerDataInstaller::Save);
}

PlayerData PlayerDataInstaller::Load() {
    return SaveExtension::LoadKeepingDamaged<PlayerData>(record);
}

void PlayerDataInstaller::Save() {
    if (data) SaveExtension::Save<PlayerData>(*data, saveKey);
}

void PlayerDataInstaller::OnDestroy() {
    if (Bootstrap* bootstrap = Bootstrap::Instance()) bootstrap->SaveEvent.RemoveAll(this);
}

}  // namespace Tolvar
