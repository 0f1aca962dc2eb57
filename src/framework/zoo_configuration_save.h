#pragma once
// The saved state of one companion animal, kept inside the player's progress record. It lives with
// the framework because the record that holds it does.
#include <cstdint>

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
};
