/*
 * Wires eight states into one machine that takes an animal between land, water and the hunt for a
 * fish. Awake builds the animation controller first, because the states receive a raw pointer to
 * it, then the states and their transitions. After that Update and FixedUpdate just tick the
 * machine. Outside control comes in two ways: ToShip and ToWalk flip isWater, which the
 * transitions read, while SetTarget forces the hunt, a state no transition leads to.
 */
#include "zoo/animal_state_machine_component.h"

#include "events/event_bus.h"
#include "fishing/fish_component.h"
#include "fishing/stack_component.h"
#include "fishing/stackable_item.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "state_machine/func_transition.h"
#include "zoo/animal_animator_controller.h"
#include "zoo/animal_to_walk_state.h"
#include "zoo/animal_to_water_state.h"
#include "zoo/eat_fish.h"
#include "zoo/idle_animal_state.h"
#include "zoo/walk_animal_state.h"
#include "zoo/walk_around_animal_state.h"

using StateMachine::When;

static_assert(AnimalStateMachineComponent::kLandStartSqr == 6.7599993f, "the land start band is 2.6 squared in floats");

AnimalStateMachineComponent::AnimalStateMachineComponent() = default;

// Defined here, where the state types are complete, because unique_ptr needs the full type to
// destroy what it owns.
AnimalStateMachineComponent::~AnimalStateMachineComponent() = default;

void AnimalStateMachineComponent::Awake() {
    animatorController = std::make_unique<AnimalAnimatorController>(animalStateMachineConfiguration.Animator());
    InitializeStateMachine();
}

void AnimalStateMachineComponent::OnEnable() { EventBusSystem::EventBus::Subscribe(this); }

void AnimalStateMachineComponent::OnDisable() { EventBusSystem::EventBus::Unsubscribe(this); }

void AnimalStateMachineComponent::Update() { stateMachine->Tick(); }

void AnimalStateMachineComponent::FixedUpdate() { stateMachine->FixedTick(); }

void AnimalStateMachineComponent::OnDestroy() {
    // The state is empty until Awake has built it.
    if (eatFishState) eatFishState->StopCatch();
}

// Measured from the rigid body and left squared, so the limits it is compared with must be squared
// too.
float AnimalStateMachineComponent::DistanceSqr(const Transform& point) const {
    return (animalStateMachineConfiguration.AnimalRb()->transform().position() - point.position()).sqrMagnitude();
}

void AnimalStateMachineComponent::InitializeStateMachine() {
    const AnimalStateMachineConfiguration& cfg = animalStateMachineConfiguration;
    Transform* body = &cfg.AnimalRb()->transform();
    AnimalAnimatorController* animation = animatorController.get();

    // Idle and walk exist twice because transitions belong to the state object: the land and water
    // copies need different exits, and the walks follow different points.
    landIdle = std::make_unique<IdleAnimalState>(animation);
    waterIdle = std::make_unique<IdleAnimalState>(animation);
    landWalk = std::make_unique<WalkAnimalState>(animation, cfg, playerLookingPosition);
    waterWalk = std::make_unique<WalkAnimalState>(animation, cfg, cfg.ShipSwimPosition());
    // Both jumps use the same two points in opposite order; only the way back to land has a
    // further end point.
    toWater = std::make_unique<AnimalToWaterState>(body, cfg.FromJump(), cfg.ToJump(), animation, this, effectSwim);
    toWalk = std::make_unique<AnimalToWalkState>(body, cfg.ToJump(), cfg.FromJump(), cfg.EndPos(), animation, this,
                                                 effectSwim);
    moveToTargetState = std::make_unique<WalkAroundAnimalState>(animation, cfg, playerLookingPosition,
                                                                showFishLookerImage);
    eatFishState = std::make_unique<EatFish>(animation, stackComponent, zooEatComponent, cfg.AnimalEars(), eatPos,
                                             showFishLookerImage, cfg.AnimalRb());

    // Order matters: a state takes its first satisfied transition, so on land the distance test
    // comes before the board request (a board event far from the player goes landIdle -> landWalk
    // -> toWater), and the hunt's two states never look at isWater.
    const Transform& player = *playerLookingPosition;
    // The transitions capture both transforms by reference, so they must be set before Awake and
    // outlive the machine.
    const Transform& swim = *cfg.ShipSwimPosition();
    AnimalToWaterState* entering = toWater.get();
    AnimalToWalkState* leaving = toWalk.get();
    WalkAroundAnimalState* hunt = moveToTargetState.get();
    EatFish* eat = eatFishState.get();
    // The limit is 2.6 squared, about 6.76: a player 2.7 away (7.29) sets the animal walking, one
    // 2.5 away (6.25) does not.
    landIdle->AddTransition(When(*landWalk, [this, &player] { return DistanceSqr(player) > kLandStartSqr; }));
    landIdle->AddTransition(When(*toWater, [this] { return isWater; }));
    landWalk->AddTransition(When(*landIdle, [this, &player] { return DistanceSqr(player) < kLandStopSqr; }));
    landWalk->AddTransition(When(*toWater, [this] { return isWater; }));
    // The jump has no other exit, so a ToWalk during it waits: the animal reaches waterWalk first
    // and turns back from there.
    toWater->AddTransition(When(*waterWalk, [entering] { return entering->isReadyToLeave; }));
    // Tested before the distance, so a request to leave the water wins even when the swim point
    // has been reached.
    waterWalk->AddTransition(When(*toWalk, [this] { return !isWater; }));
    waterWalk->AddTransition(When(*waterIdle, [this, &swim] { return DistanceSqr(swim) < kWaterStopSqr; }));
    waterIdle->AddTransition(When(*waterWalk, [this, &swim] { return DistanceSqr(swim) > kWaterStartSqr; }));
    waterIdle->AddTransition(When(*toWalk, [this] { return !isWater; }));
    // The target is tested first because DistanceSqr needs a transform to read.
    moveToTargetState->AddTransition(
        When(*eatFishState, [this, hunt] { return hunt->Target && DistanceSqr(*hunt->Target) < kCatchSqr; }));
    // Leads to the water even if isWater was cleared during the meal; waterWalk's first transition
    // then sends the animal on to land.
    eatFishState->AddTransition(When(*waterWalk, [eat] { return eat->IsReadyToLeave; }));
    toWalk->AddTransition(When(*landIdle, [leaving] { return leaving->isReadyToLeave; }));

    stateMachine = std::make_unique<StateMachine::StateMachine>(landIdle.get());
}

// Records the request and switches the Swim parameter at once; the jump itself waits until the
// current state has a transition that reads isWater.
void AnimalStateMachineComponent::ToShip() {
    isWater = true;
    animatorController->SetAnimationValue(AnimalAnimationType::Swim, true);
}

void AnimalStateMachineComponent::ToWalk() {
    isWater = false;
    animatorController->SetAnimationValue(AnimalAnimationType::Swim, false);
}

void AnimalStateMachineComponent::ActivateRoutine(Routine routine) { StartRoutine(std::move(routine)); }

bool AnimalStateMachineComponent::IsHunting() const {
    const StateMachine::State* current = stateMachine->CurrentState();
    // A full stack counts as hunting although no hunt is on, which makes SetTarget refuse a fish
    // there is no room for.
    return current == moveToTargetState.get() || current == eatFishState.get() || stackComponent->IsStackFull();
}

void AnimalStateMachineComponent::SetTarget(FishComponent* fishComponent) {
    if (IsHunting()) return;

    // A fish left in the mouth by an earlier catch (its meal ended after the catch did) goes first.
    // Handing it over moves it off the mouth, so the walk re-reads the child at the same place.
    Transform& mouth = *animalStateMachineConfiguration.AnimalEars();
    // The index advances only past a child that stayed. With a held fish at 0 and another object
    // at 1, handing over the fish slides the other to 0, where it is read next; it stays, so the
    // index becomes 1 and the loop ends.
    for (int i = 0; i < mouth.childCount();) {
        Transform* child = mouth.GetChild(i);
        if (FishComponent* held = child->gameObject().GetComponent<FishComponent>())
            stackComponent->TryToAttackStackableObject(*held->StackableItem());
        if (i < mouth.childCount() && mouth.GetChild(i) == child) ++i;
    }
    // Asked again because the fish just handed over may have filled the stack.
    if (IsHunting()) return;

    eatFishState->fishComponent = fishComponent;
    fishComponent->SetIsEating(true);
    // Set before the state change, so the hunt's first distance test uses this fish and not the
    // one of an earlier hunt.
    moveToTargetState->SetTarget(&fishComponent->transform());
    stateMachine->SetState(moveToTargetState.get());
}

const char* AnimalStateMachineComponent::CurrentStateName() const {
    if (!stateMachine) return "none";
    const StateMachine::State* s = stateMachine->CurrentState();
    // Compared by address, since the land and water copies share a class and their type would not
    // tell them apart.
    if (s == landIdle.get()) return "landIdle";
    if (s == waterIdle.get()) return "waterIdle";
    if (s == landWalk.get()) return "landWalk";
    if (s == waterWalk.get()) return "waterWalk";
    if (s == toWater.get()) return "toWater";
    if (s == toWalk.get()) return "toWalk";
    if (s == moveToTargetState.get()) return "MoveToTargetState";
    if (s == eatFishState.get()) return "eatFish";
    return "unknown";
}
