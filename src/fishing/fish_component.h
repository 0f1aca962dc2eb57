#pragma once
#include <vector>

#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "platform/event/event.h"
#include "platform/math/math.h"
#include "pooling/mono_pooled.h"

class FishBar;
class FishConfiguration;
class LevelZooController;
class MeshRenderer;
class Rigidbody;
class SceneObject;
class StackableItem;
namespace Tolvar {
class PlayerData;
}

/// One pooled fish. While free it swims between random points round where it was placed, shows
/// its level on a label and looks active or inactive by the player's progress. A stack that takes
/// it (the boat's trigger stack, an animal's stack) holds it still and unlabelled; an animal that
/// picks it as a meal sets IsEating, which raises FishEated so that the spawner can refill the
/// water. The spawner pulls fish from their pool and the fish shop gives them back.
class FishComponent : public MonoPooled, public EventBusSystem::Subscribes<IUpdateFishLevel, IFishTutorial> {
public:
    // ---- Scene data
    /// Label above the fish that shows the level it needs.
    LevelZooController* levelZooController = nullptr;
    /// Marker the tutorial switches on and off.
    SceneObject* tutorialObject = nullptr;
    /// On the same object as the fish's collider.
    ::StackableItem* stackableItem = nullptr;
    /// The renderers that wear the fish's look; each gets its own material instance.
    std::vector<MeshRenderer*> meshRenderers;
    /// Side of the square round the start point in which swim targets are drawn.
    float swimmingRadius = 0.0f;
    /// Eating progress over the fish, driven by the animal that eats it.
    ::FishBar* fishBar = nullptr;

    /// The fish's level, set by InitializeFish.
    int NeedLevel = 0;
    /// Raised with this fish when an animal picks it to eat.
    Event<FishComponent&> FishEated;

    // ---- Properties
    bool IsAttached() const;
    ::FishBar* FishBar() const { return fishBar; }
    ::StackableItem* StackableItem() const { return stackableItem; }
    bool IsEating() const { return isEating; }
    /// True marks the fish as picked and raises FishEated. False is ignored: only the grow-in of
    /// the next InitializeFish frees an eaten fish.
    void SetIsEating(bool value);
    const FishConfiguration* Configuration() const { return fishConfiguration; }
    Vector3 StartPos() const { return startPos; }
    Vector3 CurrentTarget() const { return currentTarget; }

    /// Starts a fresh life at the current position: level, looks, a 1 s grow-in (which also frees
    /// a fish that was eaten in its last life) and a first swim target.
    void InitializeFish(const FishConfiguration& fishConfiguration, Tolvar::PlayerData& playerData, int level);

    // IUpdateFishLevel: the fish or zone level changed, so the looks may have.
    void UpdateLevel() override;
    // IFishTutorial: toggles the tutorial marker.
    void ShowFish() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The scale a grown fish has.
    static constexpr float kGrownScale = 0.7f;
    static constexpr float kGrowInSeconds = 1.0f;

private:
    void UpdateColor();
    void GenerationNewTarget();  // draws a new point in the swimming area to swim to
    void Swim(float deltaTime);

    const FishConfiguration* fishConfiguration = nullptr;
    Tolvar::PlayerData* playerData = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 startPos{};
    Vector3 currentTarget{};
    bool isEating = false;
    // The rotation that looks from facingFrom at facingTarget, kept while the fish swims straight.
    Quaternion facing{};
    Vector3 facingTarget{};
    Vector3 facingFrom{};
    bool facingKnown = false;
};
