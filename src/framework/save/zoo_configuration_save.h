#pragma once
// The saved state of one companion animal, kept inside the player's progress record. It lives with
// the framework because the record that holds it does.
#include <cstdint>
#include <string>

#include "framework/save/saved_bounds.h"
#include "platform/serialization/binary_serializer.h"

enum class ZooType : std::int32_t {
    cat = 0,
    dog = 1,
    beaver = 2,
};

struct ZooConfigurationSave {
    ZooType zooType = ZooType::cat;
    /// 0 = not bought, 1 = bought, higher = upgraded.
    std::int32_t level = 0;

    bool operator==(const ZooConfigurationSave&) const = default;

    // Saved inside the progress record. A field added later is read only from its version on.
    template <class Archive>
    void serialize(Archive& ar, std::uint32_t const version) {
        if constexpr (Archive::is_loading::value) CheckSavedVersion(version, 1, 1);
        ar(zooType, level);
        if constexpr (Archive::is_loading::value) {
            if (zooType != ZooType::cat && zooType != ZooType::dog && zooType != ZooType::beaver)
                throw SerializationError("animal kind " + std::to_string(static_cast<std::int32_t>(zooType)));
            if (level < 0 || level > Tolvar::SavedBounds::kMaxLevel)
                throw SerializationError("an animal level of " + std::to_string(level) + ", outside 0 to " +
                                         std::to_string(Tolvar::SavedBounds::kMaxLevel));
        }
    }
};
CEREAL_CLASS_VERSION(ZooConfigurationSave, 1);
