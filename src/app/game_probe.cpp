#include "app/game_probe.h"

#include "framework/bootstrap.h"
#include "framework/player_data.h"
#include "framework/player_data_installer.h"
#include "framework/save_extension.h"
#include "platform/serialization/serialization_error.h"
#include "platform/storage/stored_settings.h"
#include "platform/scene/world.h"

using nlohmann::ordered_json;

namespace {
const char* ZooTypeName(ZooType type) {
    switch (type) {
        case ZooType::cat: return "cat";
        case ZooType::dog: return "dog";
        case ZooType::beaver: return "beaver";
    }
    return "unknown";
}

ordered_json FromRecord(const Tolvar::PlayerData& data) {
    ordered_json zoo = nullptr;
    if (data.ZooConfigurations) {
        zoo = ordered_json::array();
        for (const ZooConfigurationSave& z : *data.ZooConfigurations) zoo.push_back({{"type", ZooTypeName(z.zooType)}, {"level", z.level}});
    }
    return {{"money", data.Money},
            {"fishLevel", data.CurrentFishLevel},
            {"zoneLevel", data.CurrentZoneLevel},
            {"zoo", zoo},
            {"tutorialSteps", data.SavedTutorSteps()}};
}
}  // namespace

ordered_json ProgressJson() {
    if (const Tolvar::Bootstrap* bootstrap = Tolvar::Bootstrap::Instance())
        if (const Tolvar::PlayerData* data = bootstrap->PlayerData()) return FromRecord(*data);
    // No frame has run (a 0 s run) or the scene has no game: what is saved is the progress.
    if (StoredSettings::HasKey(Tolvar::PlayerDataInstaller::saveKey)) {
        try {
            return FromRecord(Tolvar::SaveExtension::Load<Tolvar::PlayerData>(Tolvar::PlayerDataInstaller::saveKey, {}));
        } catch (const SerializationError&) {
            // A damaged record is the game's to report and keep aside when it starts; here it is simply unknown.
        }
    }
    return {{"money", nullptr}, {"fishLevel", nullptr}, {"zoneLevel", nullptr}, {"zoo", nullptr}, {"tutorialSteps", nullptr}};
}

ordered_json PlayerJson(const World&) { return nullptr; }

ordered_json FishCarriedJson(const World&) { return nullptr; }
