#include "app/game_probe.h"

#include "framework/bootstrap.h"
#include "framework/player_data.h"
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
    return {{"money", nullptr}, {"fishLevel", nullptr}, {"zoneLevel", nullptr}, {"zoo", nullptr}, {"tutorialSteps", nullptr}};
}

ordered_json PlayerJson(const World&) { return nullptr; }

ordered_json FishCarriedJson(const World&) { return nullptr; }
