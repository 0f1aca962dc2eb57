#include "economy/fish_shop_component.h"

#include <stdexcept>

#include "events/event_bus.h"
#include "fishing/fish_component.h"
#include "fishing/i_stackable_item.h"
#include "fishing/stack_component.h"
#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/random/random.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

using EventBusSystem::EventBus;

namespace {

FishComponent* FishOf(IStackableItem& item) { return item.Transform().gameObject().GetComponent<FishComponent>(); }

}  // namespace

void FishShopComponent::OnEnable() {
    EventBus::Subscribe(this);
    if (stackComponent) stackComponent->AddedNewElement.Add(this, &FishShopComponent::ShowRandomFish);
}

void FishShopComponent::OnDisable() {
    EventBus::Unsubscribe(this);
    if (stackComponent) stackComponent->AddedNewElement.Remove(this, &FishShopComponent::ShowRandomFish);
}

void FishShopComponent::OnTriggerEnter(Collider& other) {
    // Every entry starts its own transfer, even while an earlier one still runs.
    if (other.CompareTag("Player")) StartRoutine(Sell());
}

void FishShopComponent::ShowFish() { nextMonet = kTutorialPayout; }

void FishShopComponent::ShowRandomFish() {
    hiddenScratch.clear();
    for (SceneObject* fish : fishInBox)
        if (fish && !fish->activeInHierarchy()) hiddenScratch.push_back(fish);
    if (hiddenScratch.empty()) return;

    SceneObject& fish = *hiddenScratch[static_cast<size_t>(Random::Range(0, static_cast<int>(hiddenScratch.size())))];
    fish.SetActive(true);
    Transform& t = fish.transform();
    const Vector3 shownScale = t.localScale();
    t.SetLocalScale(Vector3::zero());
    Tween::Scale(t, shownScale, kRevealSeconds);
}

Routine FishShopComponent::Sell() {
    if (!stackComponent || !fishStack) throw std::logic_error("FishShopComponent needs both its stacks");

    // All taken in this one frame, top of the carried stack first. The shop's fullness counts
    // landed fish only, so it cannot change during this loop: either every fish comes or none.
    // The list's memory is the shop's, lent to this visit and handed back at its end, so visits
    // do not allocate; a visit while another still runs makes a list of its own.
    std::vector<IStackableItem*> items = std::move(spareItems);
    items.clear();
    while (fishStack->IsCanBeReduce() && !stackComponent->IsStackFull()) items.push_back(fishStack->DetachLast());

    for (IStackableItem* item : items) {
        // Earlier fish of this or another transfer may have landed meanwhile and filled the shop.
        if (stackComponent->IsStackFull()) Refuse(*item);
        else stackComponent->TryToAttackStackableObject(*item);
        co_await WaitSeconds(kTransferInterval);
    }
    spareItems = std::move(items);

    // A full shop takes nothing, so it sells what it holds even while fish wait on the carried
    // stack (fish it turned away, or a load it found no room for): nothing else would ever empty
    // it, and the player could not sell again.
    const bool sell = !fishStack->IsCanBeReduce() || stackComponent->IsStackFull();
    if (sell && !isSelling) StartRoutine(StartMoneyDecompose());
}

void FishShopComponent::Refuse(IStackableItem& item) {
    // The fish has already left the player's stack: it goes back there rather than vanish unpaid.
    if (!fishStack->IsStackFull()) {
        fishStack->TryToAttackStackableObject(item);
        return;
    }
    if (FishComponent* fish = FishOf(item)) {
        Log::Warning("FishShopComponent: shop and carried stacks are full; a fish goes back to its pool unsold");
        fish->ReturnToPool();
        return;
    }
    Log::Warning("FishShopComponent: an item that is not a fish was left out of a full shop");
}

Routine FishShopComponent::StartMoneyDecompose() {
    isSelling = true;
    co_await WaitSeconds(kSaleDelay);

    if (animator) animator->SetTrigger("Play");
    Tolvar::PlayerData& player = *Tolvar::Bootstrap::Require("FishShopComponent's sale").PlayerData();
    const std::int32_t moneyBefore = player.Money;
    std::vector<FishComponent*> fish = std::move(spareSold);  // lent as the visit's list is
    fish.clear();
    while (stackComponent->IsCanBeReduce()) {
        IStackableItem* item = stackComponent->DetachLast();
        FishComponent* sold = FishOf(*item);
        if (!sold) {
            Log::Warning("FishShopComponent: an item without a fish was in the shop's stack; it earns nothing");
            continue;
        }
        // Taken out of the stack the fish is free again and would swim, show its label and collide
        // until it goes back to its pool below: a sold fish leaves play now.
        sold->gameObject().SetActive(false);
        fish.push_back(sold);
        if (nextMonet == 0) FishShopPrices::CreditFish(player.Money, sellMoneyConfiguration, sold->NeedLevel);
    }
    if (nextMonet != 0) player.Money = FishShopPrices::AddSaturated(player.Money, nextMonet);
    const std::int32_t earned = player.Money - moneyBefore;
    EventBus::RaiseEvent<IUpdateMoney>(&IUpdateMoney::MoneyUpdated);
    if (earned != 0) Audio::Play(SoundId::Coins);
    nextMonet = 0;
    if (!fish.empty() || earned != 0) Sold.Invoke(static_cast<int>(fish.size()), earned);
    co_await WaitSeconds(kReturnDelay);

    for (SceneObject* decoration : fishInBox)
        if (decoration) decoration->SetActive(false);
    for (FishComponent* f : fish) f->ReturnToPool();
    spareSold = std::move(fish);
    co_await WaitSeconds(kSaveDelay);

    isSelling = false;
    Tolvar::Bootstrap::Require("FishShopComponent's sale").SaveGame();
}
