#pragma once
#include <vector>

#include "framework/save/zoo_configuration_save.h"
#include "platform/scene/component.h"

class Text;
class TriggerZone;
namespace Tolvar {
class PlayerData;
}

/// What a level sets for an animal's purchase pad: the price of each level and the highest level.
/// A base of TriggerBuyAnimal, so these read as its own fields and one assignment configures it.
struct AnimalPadConfiguration {
    /// prices[n] is the price of going from level n to n + 1.
    std::vector<int> prices{25, 100, 250};
    /// The animal's highest level.
    int maxLevel = 3;
};

/// An animal's purchase pad. Each time the player has stood on it until it completes, it buys the
/// animal (level 0 to 1) or upgrades it by one level if the money suffices: the price is taken, the
/// saved level rises (and the player's fish level with it), the fish, the money label and the zoo
/// hear of it in that order, a design event is sent, the phone vibrates and the game is saved. The
/// pad shrinks away for 0.6 s, comes back with the next price and grows back, or stays away with
/// "MAX" once the last level is bought.
class TriggerBuyAnimal : public Component, public AnimalPadConfiguration {
public:
    /// Seconds the pad takes to shrink away, and to grow back.
    static constexpr float kScaleSeconds = 0.6f;

    // ---- Set in the level
    /// Shows "Buy" or "Upgrade " and the level that would be bought.
    Text* textUpdate = nullptr;
    TriggerZone* triggerZone = nullptr;
    /// Shows the current price, or "MAX".
    Text* price = nullptr;
    ::ZooType zooType = ::ZooType::cat;

    // ---- Set by the initialisation routine
    /// This animal's record inside the progress: changing its level changes the saved data.
    ZooConfigurationSave* zooConfiguration = nullptr;
    Tolvar::PlayerData* playerData = nullptr;

    /// Waits for the progress, then listens to the pad.
    void Start() override;
    void OnDestroy() override;

    /// The price of the next level: 0 beyond the end of the price list.
    int Price() const;
    /// One purchase attempt; nothing happens at the top level or without the money.
    void TryToBuy();
    Routine Initializator();  // waits for the saved zoo records, then takes this animal's level from them

private:
    /// After the shrink: the fill starts over and the labels show the next level.
    void RefreshPad();
    void ShowUpgradeText();

    WeakRef<TriggerZone> listenedZone;
};
