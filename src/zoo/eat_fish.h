#pragma once
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "state_machine/state.h"

class AnimalAnimatorController;
class FishComponent;
class Rigidbody;
class ShowFishLookerImage;
class StackComponent;
class Transform;
class ZooEatComponent;

/// The catch: the animal dips, lunges to where the fish was when the catch began, takes it in its
/// mouth, leaps up and forward, lands five units ahead and turns back to its old heading: 1.73 s,
/// wherever the fish is. The meal (ZooEatComponent) starts with the catch and runs on its own
/// clock; when it ends the fish goes to the stack, unless the catch is over by then (the fish then
/// waits in the mouth until the next hunt hands it on).
class EatFish final : public StateMachine::State {
public:
    static constexpr float kDipSeconds = 0.4f;
    static constexpr float kLungeSeconds = 0.3f;
    static constexpr float kLeapSeconds = 0.2f;
    static constexpr float kPauseSeconds = 0.03f;
    static constexpr float kComeDownSeconds = 0.6f;
    static constexpr float kComeDownLookSeconds = 0.5f;
    static constexpr float kTurnBackSeconds = 0.2f;
    /// The whole catch.
    static constexpr float kCatchSeconds =
        kDipSeconds + kLungeSeconds + kLeapSeconds + kPauseSeconds + kComeDownSeconds + kTurnBackSeconds;

    /// Subscribes FinishEat to the meal's end for the state's whole life.
    EatFish(AnimalAnimatorController* animatorController, StackComponent* stackComponent,
            ZooEatComponent* zooEatComponent, Transform* mouth, Vector3 eatPos, ShowFishLookerImage* showFishLookerImage,
            Rigidbody* zoo);
    ~EatFish() override;
    /// Stops the catch sequence, which calls back into this state. The owner calls it as it goes
    /// (its OnDestroy, while the world's tweens are still there): the sequence moves the body,
    /// which may outlive this state.
    void StopCatch();

    /// Starts the meal and the catch sequence; every point of the sequence is fixed here.
    void OnStateEnter() override;
    void OnStateExit() override;

    /// The meal is over: the held fish goes to the stack (shrunk away first if the stack is full).
    /// Does nothing once the catch state has been left.
    void FinishEat();
    void Attach(FishComponent* fish) { fishComponent = fish; }

    /// The fish being caught, written by the animal's SetTarget; none outside a catch.
    FishComponent* fishComponent = nullptr;
    /// The catch sequence has ended.
    bool IsReadyToLeave = false;

private:
    void TakeFish(FishComponent& fish);

    AnimalAnimatorController* animatorController;
    StackComponent* stackComponent;
    ZooEatComponent* zooEatComponent;
    Transform* mouth;
    Vector3 eatPos;
    ShowFishLookerImage* showFishLookerImage;
    Rigidbody* zoo;
    // To leave the meal's event when this state goes before the meal does.
    WeakRef<ZooEatComponent> subscribedMeal;
};
