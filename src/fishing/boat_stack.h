#pragma once
// The stack of caught fish on the boat. Compared with a plain stack:
//   - its capacity grows by two for every animal the player owns (2 s after start, and at once on
//     each purchase);
//   - arriving fish turn to `rotate` on the way in;
//   - the float "IsOpen" of its animator rises while fish are arriving or have just left and falls
//     otherwise, one unit per second each way;
//   - its full-indicator shows only while the player is aboard.
#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "fishing/stack_component.h"
#include "platform/animation/animator.h"

/// The boat's stack of caught fish: capacity from the owned animals, an opening animation while
/// fish come and go, a full-indicator only while aboard.
class BoatStack : public StackComponent, public EventBusSystem::Subscribes<IBuyZoo, IChangeStateSystem> {
public:
    static constexpr int kIsOpen = Animator::StringToHash("IsOpen");
    /// How long a departure keeps the boat open.
    static constexpr float kDepartureSeconds = 0.6f;
    /// How long after start the capacity takes the saved animals into account.
    static constexpr float kCapacityDelaySeconds = 2.0f;

    // ---- Set in the level data
    /// Receives the float "IsOpen" (0 closed, 1 open).
    Animator* playAnimator = nullptr;
    /// Local rotation (Euler degrees) each arriving fish turns to.
    Vector3 rotate{};

    // ---- State
    /// Base capacity: the maxElement configured in the level.
    int startValue = 0;
    /// Fish in flight plus departures of the last 0.6 s.
    int amountAddedElement = 0;
    /// The current "IsOpen" value, 0 to 1.
    float currentAnim = 0.0f;

    void Attach(IStackableItem& item) override;
    IStackableItem* DetachLast() override;

    void Update() override { UpdateAnimation(); }

    /// A purchase or upgrade of an animal: the capacity is worked out again.
    void UpdateZoo(ZooType zooType) override;
    /// Boarding: the full-indicator may show.
    void ToShip() override;
    /// Landing: the full-indicator stays hidden.
    void ToWalk() override;

    /// maxElement = startValue + 2 for each saved animal of level 1 or more.
    void UpdateStack();
    /// Moves currentAnim one frame towards open or closed and hands it to the animator.
    void UpdateAnimation();

protected:
    void NewEnable() override;
    void NewDisable() override;
    void NewStart() override;

private:
    Routine CoolDown();        // 2 s after start the capacity takes its saved-zoo value
    Routine CooldownDetach();  // keeps the boat open for 0.6 s after an item leaves
    void Landed(IStackableItem& item, Vector3 pos);
    void TakeStartValue();

    bool hasStartValue = false;
    // Departures whose 0.6 s are still running; a disable stops their routines, so it also takes
    // them back out of amountAddedElement, or the boat would stay open for good.
    int departuresWaiting = 0;
};
