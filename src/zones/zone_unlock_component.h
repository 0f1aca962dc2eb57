#pragma once
#include <cstdint>

#include "platform/routine/routine.h"
#include "platform/scene/component.h"

class Text;
class TriggerZone;
namespace Tolvar {
class PlayerData;
}

/// What a zone's purchase pad is set up with in the level.
struct ZoneUnlockConfiguration {
    /// Price of the zone.
    std::int32_t price = 0;
};

/// A zone's purchase pad. Once the progress record is ready it shows the price; when the player
/// has stood on the pad for its second, the price is taken, the zone level rises by one, the zone
/// intro starts and the label says "Complete". The pad does not know which zone it opens: every
/// pad raises the same level, so the level lays them out to be used in zone order. The purchase
/// saves the progress record at once.
class ZoneUnlockComponent final : public Component, public ZoneUnlockConfiguration {
public:
    static constexpr const char* kCompleteText = "Complete";

    /// Shows the price, then "Complete".
    Text* priceText = nullptr;
    /// The pad the player stands on.
    TriggerZone* triggerZone = nullptr;

    /// The progress record, found by the start routine; empty until then.
    Tolvar::PlayerData* playerData = nullptr;

    /// Starts waiting for the progress record and listens to the pad.
    void Start() override;
    void OnDestroy() override;

    /// The purchase: nothing unless the money covers the price.
    void TryToBuy();

private:
    Routine WaitForPlayerData();
    WeakRef<TriggerZone> listenedZone;
};
