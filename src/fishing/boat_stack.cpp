/*
 * Turns the saved zoo into the boat's capacity and fish traffic into an animator value. Attach
 * raises the shared counter amountAddedElement and Landed lowers it when the flight ends;
 * DetachLast raises it through a routine that lowers it again after a wait. UpdateAnimation reads
 * that counter, and any value other than zero moves the boat towards open.
 */
#include "fishing/boat_stack.h"

#include <algorithm>

#include "events/event_bus.h"
#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"

namespace {
int OwnedAnimals() {
    // A boat without the game (one built alone) counts no animals.
    const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Started();
    const Tolvar::PlayerData* data = game ? game->PlayerData() : nullptr;
    if (!data || !data->ZooConfigurations) return 0;
    int owned = 0;
    for (const ZooConfigurationSave& animal : *data->ZooConfigurations) {
        // Entries of other zoo types add nothing, whatever their level.
        const bool known = animal.zooType == ZooType::cat || animal.zooType == ZooType::dog ||
                           animal.zooType == ZooType::beaver;
        if (known && animal.level >= 1) ++owned;
    }
    return owned;
}
}  // namespace

void BoatStack::NewEnable() { EventBusSystem::EventBus::Subscribe(this); }

void BoatStack::NewDisable() {
    EventBusSystem::EventBus::Unsubscribe(this);
    // Only the departures' share is removed; flights are left for Landed to take back. With two
    // fish in flight and one departure waiting, 3 becomes 2.
    amountAddedElement -= departuresWaiting;
    departuresWaiting = 0;
}

void BoatStack::NewStart() { StartRoutine(CoolDown()); }

void BoatStack::TakeStartValue() {
    // Only the first call may record the base, since UpdateStack later overwrites maxElement.
    if (hasStartValue) return;
    startValue = maxElement;
    hasStartValue = true;
}

Routine BoatStack::CoolDown() {
    TakeStartValue();
    co_await WaitSeconds(kCapacityDelaySeconds);
    UpdateStack();
}

Routine BoatStack::CooldownDetach() {
    ++amountAddedElement;
    // Counted separately so that NewDisable knows how much of amountAddedElement belongs to
    // departures.
    ++departuresWaiting;
    co_await WaitSeconds(kDepartureSeconds);
    --amountAddedElement;
    --departuresWaiting;
}

void BoatStack::UpdateStack() {
    // A purchase before the first frame must not take the grown value for the base.
    TakeStartValue();
    // Computed from the base, so repeated calls don't add up: base 10 with three animals gives 16
    // every time.
    maxElement = startValue + 2 * OwnedAnimals();
}

void BoatStack::UpdateZoo(ZooType) { UpdateStack(); }

void BoatStack::ToShip() {
    IsCanBeEnable = true;
    Show();
}

void BoatStack::ToWalk() {
    IsCanBeEnable = false;
    Show();
}

void BoatStack::Attach(IStackableItem& item) {
    ::Transform& t = item.Transform();
    t.SetParent(&Anchor(), true);
    const Vector3 pos = GenerationPos();
    ++amountAddedElement;
    if (item.IsCustomScale() && isCustomScale) Tween::Scale(t, item.Scale(), kFlightSeconds);
    Tween::LocalRotate(t, rotate, 0.5f);
    // The flight may outlast the boat; the callback then does nothing.
    WeakRef<BoatStack> self(this);
    IStackableItem* flying = &item;
    Tween::LocalJump(t, pos, strang, 1, kFlightSeconds).OnComplete([self, flying, pos] {
        if (BoatStack* boat = self.get()) boat->Landed(*flying, pos);
    });
}

void BoatStack::Landed(IStackableItem& item, Vector3 pos) {
    AddedNewElement();
    ::Transform& t = item.Transform();
    t.SetLocalPosition(pos);
    if (isDisableAfterStack) t.gameObject().SetActive(false);
    --amountAddedElement;
    // A fish joins the list only here, after its flight.
    attachedObject.push_back(&item);
    Show();
}

IStackableItem* BoatStack::DetachLast() {
    if (!IsCanBeReduce()) return StackComponent::DetachLast();  // the base reports the misuse
    StartRoutine(CooldownDetach());
    return StackComponent::DetachLast();
}

void BoatStack::UpdateAnimation() {
    const float dt = Time::deltaTime();
    // From fully closed, a lone departure lifts the value to about 0.6 before it falls back.
    if (amountAddedElement != 0) currentAnim = std::min(currentAnim + dt, 1.0f);
    else currentAnim = std::max(currentAnim - dt, 0.0f);
    if (playAnimator) playAnimator->SetFloat(kIsOpen, currentAnim);
}
