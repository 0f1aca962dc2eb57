#pragma once
#include <memory>

#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "player/routine_activator.h"
#include "state_machine/state_machine.h"
#include "zoo/animal_state_machine_configuration.h"

class AnimalAnimatorController;
class AnimalToWalkState;
class AnimalToWaterState;
class EatFish;
class FishComponent;
class IdleAnimalState;
class SceneObject;
class ShowFishLookerImage;
class StackComponent;
class WalkAnimalState;
class WalkAroundAnimalState;
class ZooEatComponent;

/// A bought animal's behaviour: on land it follows the player, on the board event it walks into
/// the water and swims after the boat, on the land event it swims ashore and comes back; while in
/// the water its fish finder hands it fish to hunt (SetTarget), which it catches, holds through
/// its meal and puts on its stack.
///
/// One behaviour machine of eight states. Its transitions are checked in the frame update in the
/// order they were added, movement runs in the physics step. The board and land events only set
/// isWater (and the Swim flag); the machine acts on it at its next frame tick, after the distance
/// test of the state it is in. The hunting and catching states ignore isWater: a land event during
/// a hunt takes effect once the catch is over. Distances are compared squared.
///
/// An animal not bought has this component disabled: it is not ticked and hears no events.
class AnimalStateMachineComponent final : public Component,
                                          public EventBusSystem::Subscribes<IChangeStateSystem>,
                                          public IRoutineActivator {
public:
    /// On land: starts following beyond 2.6 (2.6 x 2.6 in single precision), stops inside 2.0.
    static constexpr float kLandStartSqr = 2.6f * 2.6f;
    static constexpr float kLandStopSqr = 4.0f;
    /// In the water: starts following beyond 3.0, stops inside 2.0.
    static constexpr float kWaterStartSqr = 9.0f;
    static constexpr float kWaterStopSqr = 4.0f;
    /// A hunted fish closer than 3.0 is caught.
    static constexpr float kCatchSqr = 9.0f;

    // ---- Set in the level
    /// Grows in when the animal takes a target, shrinks away when the catch is over.
    ShowFishLookerImage* showFishLookerImage = nullptr;
    /// Local position under the mouth anchor at which a caught fish is held.
    Vector3 eatPos{};
    ::AnimalStateMachineConfiguration animalStateMachineConfiguration;
    /// The point on land that the animal follows.
    Transform* playerLookingPosition = nullptr;
    /// Receives the fish the animal catches.
    StackComponent* stackComponent = nullptr;
    ZooEatComponent* zooEatComponent = nullptr;
    /// On while the animal is in the water.
    SceneObject* effectSwim = nullptr;

    AnimalStateMachineComponent();
    ~AnimalStateMachineComponent() override;

    /// Builds the animation wrapper and the machine, which enters landIdle at once.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    /// Stops the catch sequence before the states go: its moves are the body's, so a body that
    /// outlives this component would keep them running, leaping on with no behaviour left (the
    /// component removed on its own) or calling back into a catch state that is gone (a body on
    /// another object).
    void OnDestroy() override;

    void ToShip() override;
    void ToWalk() override;
    void ActivateRoutine(Routine routine) override;

    /// Hunts `fishComponent`, unless the animal is already hunting or catching or its stack is
    /// full. A fish still held from an earlier catch is handed to the stack first.
    void SetTarget(FishComponent* fishComponent);

    // ---- Built at creation (empty before Awake)
    StateMachine::StateMachine* Machine() const { return stateMachine.get(); }
    AnimalAnimatorController* AnimatorController() const { return animatorController.get(); }
    /// True from a board event until the next land event.
    bool IsWater() const { return isWater; }

    IdleAnimalState* LandIdle() const { return landIdle.get(); }
    IdleAnimalState* WaterIdle() const { return waterIdle.get(); }
    WalkAnimalState* LandWalk() const { return landWalk.get(); }
    WalkAnimalState* WaterWalk() const { return waterWalk.get(); }
    AnimalToWaterState* ToWater() const { return toWater.get(); }
    AnimalToWalkState* ToWalkState() const { return toWalk.get(); }
    /// The hunting state.
    WalkAroundAnimalState* MoveToTargetState() const { return moveToTargetState.get(); }
    /// The catching state.
    EatFish* eatFish() const { return eatFishState.get(); }

    /// The current state's name ("landIdle", "MoveToTargetState", ...), for reports and debugging.
    const char* CurrentStateName() const;

private:
    void InitializeStateMachine();
    /// Squared distance from the body to `point`.
    float DistanceSqr(const Transform& point) const;
    bool IsHunting() const;

    std::unique_ptr<StateMachine::StateMachine> stateMachine;
    std::unique_ptr<AnimalAnimatorController> animatorController;
    bool isWater = false;

    // The eight states; the machine points into them.
    std::unique_ptr<IdleAnimalState> landIdle;
    std::unique_ptr<IdleAnimalState> waterIdle;
    std::unique_ptr<WalkAnimalState> landWalk;
    std::unique_ptr<WalkAnimalState> waterWalk;
    std::unique_ptr<AnimalToWaterState> toWater;
    std::unique_ptr<AnimalToWalkState> toWalk;
    std::unique_ptr<WalkAroundAnimalState> moveToTargetState;
    std::unique_ptr<EatFish> eatFishState;
};
