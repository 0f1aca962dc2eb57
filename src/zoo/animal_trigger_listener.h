#pragma once
#include <vector>

#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/component.h"

class AnimalStateMachineComponent;
class Collider;
class FishComponent;
class LevelZooController;

/// What a level sets for a fish finder: the search sphere's radius and the layers searched. A base
/// of AnimalTriggerListener, so these read as its own fields and one assignment configures it.
struct FishFinderConfiguration {
    /// Radius of the search sphere.
    float radius = 6.0f;
    /// Layers searched (every layer unless the level narrows it: only fish are kept anyway).
    int layerMask = LayerMask::kEverything;
};

/// An animal's fish finder and level label. While the player sails, every 0.3 s it searches a
/// sphere round its looking point for fish the animal may take (free, not being eaten, and of a
/// level the animal can handle) and hands one, drawn at random, to the animal. Only a bought
/// animal searches, and it uses the level it had at the board event. A purchase of this animal
/// shakes it, bursts the level-up effect and shows the new level on the label at once.
///
/// It subscribes on its first frame and never leaves the bus: a land event stops its routines
/// whether or not it is enabled.
class AnimalTriggerListener : public Component,
                              public FishFinderConfiguration,
                              public EventBusSystem::Subscribes<IChangeStateSystem, IBuyZoo> {
public:
    /// Seconds between two searches.
    static constexpr float kLookingPeriod = 0.3f;
    /// Seconds after start at which the label first shows the saved level.
    static constexpr float kInitializationDelay = 1.0f;

    // ---- Set in the level
    LevelZooController* levelZooController = nullptr;
    /// Centre of the search sphere (its radius and layers are the FishFinderConfiguration).
    Transform* lookingTarget = nullptr;
    AnimalStateMachineComponent* animalStateMachineComponent = nullptr;
    ::ZooType zooType = ::ZooType::cat;

    /// The animal's level as read at the last board event; 0 at start.
    int level = 0;

    void Awake() override;
    void Start() override;

    /// Reads the animal's level and, for a bought animal, starts searching.
    void ToShip() override;
    /// Stops every search (and the label's first showing if it is still waiting).
    void ToWalk() override;
    /// A purchase: reacts if it is this animal.
    void UpdateZoo(ZooType bought) override;

    /// One search.
    void Looking();

private:
    Routine Initialization();
    Routine StartLooking();
    void ShowLevel(int value);

    // The search's buffers, reused so that searching does not allocate.
    std::vector<Collider*> found;
    std::vector<FishComponent*> catchable;
};
