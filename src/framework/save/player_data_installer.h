#pragma once
#include <memory>

#include "framework/installer.h"
#include "framework/save/player_data.h"
#include "framework/save/stored_record.h"

namespace Tolvar {

/// Loads the progress record at start-up, offers it to the systems and writes it back on every
/// save request. A stored record that cannot be read is kept aside under damagedSaveKey, never
/// overwritten unnoticed, and the game starts from a new record.
class PlayerDataInstaller final : public Installer {
public:
    static constexpr const char* saveKey = "saveKey";
    static constexpr const char* damagedSaveKey = "saveKey.damaged";
    static constexpr StoredRecord record{saveKey, damagedSaveKey, "progress", "the game starts from a new record",
                                         "a new game started"};

    /// The loaded record: the very object the systems and Bootstrap hold.
    std::shared_ptr<PlayerData> data;

    int Order() const override { return 2; }
    void Process() override;

    PlayerData Load();
    PlayerData HandlePlayerData() { return Load(); }
    void Save();

    void OnDestroy() override;
};

}  // namespace Tolvar
