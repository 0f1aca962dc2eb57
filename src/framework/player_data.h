#pragma once
#include <optional>
#include <vector>

#include "framework/zoo_configuration_save.h"

namespace Tolvar {

/// All of the player's progress: loaded once at start-up, shared by reference with every system,
/// changed in place and written back whenever the game is saved.
class PlayerData {
public:
    int CurrentFishLevel = 0;
    int CurrentZoneLevel = 0;
    int Money = 25;
    bool IsVibration = true;
    /// False until the first launch has been reported.
    bool isFirstLaunch = false;
    /// Absent until the zoo set-up creates it.
    std::optional<std::vector<ZooConfigurationSave>> ZooConfigurations;

    /// The ids of the tutorial steps already reported, in the order they were reported.
    const std::vector<int>& SavedTutorSteps() const { return savedTutorSteps; }

    bool operator==(const PlayerData&) const = default;

private:
    std::vector<int> savedTutorSteps;
};

}  // namespace Tolvar
