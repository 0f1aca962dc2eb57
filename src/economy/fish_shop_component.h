#pragma once
#include <cstdint>
#include <vector>

#include "economy/fish_shop_prices.h"
#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "platform/event/event.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

class Animator;
class FishComponent;
class IStackableItem;
class SceneObject;
class StackComponent;

/// The fish shop, the one place where caught fish turn into money. When the player walks in, the
/// fish they carry jump one by one from their stack into the shop's; once the player's stack is
/// empty (or the shop's stack is full) a sale runs: the fish are priced by level from the table
/// (or by the tutorial's fixed payout), the money display is told, the fish go back to their pools
/// and the game is saved.
class FishShopComponent final : public Component, public EventBusSystem::Subscribes<IFishTutorial> {
public:
    // ---- Scene data
    /// Decorative fish in the display box: one appears per landed fish, all vanish at a sale.
    std::vector<SceneObject*> fishInBox;
    /// The price table; every row whose level matches a fish pays for it.
    std::vector<SellMoneyConfiguration> sellMoneyConfiguration;
    /// The shop's own stack: fish are moved into it and sold out of it.
    StackComponent* stackComponent = nullptr;
    /// The stack that holds the fish the player carries.
    StackComponent* fishStack = nullptr;
    /// Gets the trigger "Play" when a sale begins.
    Animator* animator = nullptr;

    /// Raised once per sale, as soon as its money is credited: how many fish it sold and how much
    /// money that earned. A visit that sells nothing and pays nothing is no sale.
    Event<int, std::int32_t> Sold;

    static constexpr float kTransferInterval = 0.1f;
    static constexpr float kSaleDelay = 1.2f;
    static constexpr float kReturnDelay = 3.0f;
    static constexpr float kSaveDelay = 4.0f;
    static constexpr std::int32_t kTutorialPayout = 50;
    static constexpr float kRevealSeconds = 0.4f;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

    /// IFishTutorial: the next sale pays a fixed 50, whatever it sells.
    void ShowFish() override;
    /// Reveals one hidden decorative fish, popping it in.
    void ShowRandomFish();

    /// Moves the carried fish into the shop, one every 0.1 s, then starts a sale if none runs and
    /// the player's stack is empty or the shop's is full.
    Routine Sell();
    /// Turns the shop's stack into money (decomposes it): 1.2 s pause, credit (the sold fish vanish
    /// at once), 3 s, fish back to their pools, 4 s, save.
    Routine StartMoneyDecompose();

    std::int32_t NextMonet() const { return nextMonet; }
    bool IsSelling() const { return isSelling; }

private:
    /// A fish the shop could not take (its stack filled up while the fish was on the way).
    void Refuse(IStackableItem& item);

    std::int32_t nextMonet = 0;  // money of the next sale when set (the fish hint's fixed pay); 0: pay per fish
    bool isSelling = false;
    std::vector<SceneObject*> hiddenScratch;
    // The memory of the lists a visit and a sale keep while they run.
    std::vector<IStackableItem*> spareItems;
    std::vector<FishComponent*> spareSold;
};
