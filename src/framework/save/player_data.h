#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/save/zoo_configuration_save.h"
#include "platform/serialization/binary_serializer.h"

namespace Tolvar {

/// All of the player's progress: loaded once at start-up, shared by reference with every system,
/// changed in place and written back whenever the game is saved.
class PlayerData {
public:
    int CurrentFishLevel = 0;
    int CurrentZoneLevel = 0;
    int Money = 25;
    bool IsVibration = true;  // haptic feedback switched on
    /// False until the first launch has been reported.
    bool isFirstLaunch = false;
    /// Absent until the zoo set-up creates it.
    std::optional<std::vector<ZooConfigurationSave>> ZooConfigurations;

    /// Records a tutorial step the first time its id is seen: reports "tutorial_step{id}_{path}"
    /// to analytics and asks Bootstrap to save. An id seen before changes nothing.
    void TryToSaveTutorSteps(int id, const std::string& path);

    /// The ids of the tutorial steps already reported, in the order they were reported.
    const std::vector<int>& SavedTutorSteps() const { return savedTutorSteps; }

    bool operator==(const PlayerData&) const = default;

    /// The version saves are written in. 1: the fields; 2: a checksum after them.
    static constexpr std::uint32_t saveVersion = 2;

    // The saved layout. Saves must keep loading in later versions: a new field goes after the
    // others but before the checksum, is read only `if (version >= N)`, and saveVersion is raised
    // to N. A loaded record holding what the game never writes is refused as damaged.
    template <class Archive>
    void serialize(Archive& ar, std::uint32_t const version) {
        static_assert(sizeof(int) == 4, "the saved layout uses 32-bit ints");
        if constexpr (Archive::is_loading::value) CheckSavedVersion(version, 1, saveVersion);
        ar(CurrentFishLevel, CurrentZoneLevel, Money, IsVibration, isFirstLaunch, ZooConfigurations, savedTutorSteps);
        if (version >= 2) ar(RecordChecksum{});
        if constexpr (Archive::is_loading::value) CheckLoadedValues();
    }

private:
    /// Throws SerializationError for values no play can produce: levels, money or tutorial step
    /// ids outside their bounds (saved_bounds.h), an unknown animal kind, two records of one kind,
    /// a tutorial step reported twice.
    void CheckLoadedValues() const;

    std::vector<int> savedTutorSteps;
};

}  // namespace Tolvar

CEREAL_CLASS_VERSION(Tolvar::PlayerData, Tolvar::PlayerData::saveVersion);
