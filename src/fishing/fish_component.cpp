#include "fishing/fish_component.h"

#include <cstdio>

#include "events/event_bus.h"
#include "fishing/fish_configuration.h"
#include "fishing/level_zoo_controller.h"
#include "fishing/stackable_item.h"
#include "framework/save/player_data.h"
#include "platform/physics/rigidbody.h"
#include "platform/random/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"

using EventBusSystem::EventBus;

namespace {
// Closer than one unit (squared) counts as arrived.
constexpr float kArrivedSqr = 1.0f;
}  // namespace

bool FishComponent::IsAttached() const { return stackableItem && stackableItem->IsAttached(); }

void FishComponent::SetIsEating(bool value) {
    if (!value) return;
    isEating = true;
    FishEated(*this);
}

void FishComponent::Awake() { rigidbody = gameObject().GetComponent<Rigidbody>(); }

void FishComponent::OnEnable() { EventBus::Subscribe(this); }

void FishComponent::OnDisable() { EventBus::Unsubscribe(this); }

void FishComponent::InitializeFish(const FishConfiguration& configuration, Tolvar::PlayerData& data, int level) {
    NeedLevel = level;
    fishConfiguration = &configuration;
    playerData = &data;
    UpdateColor();

    transform().SetLocalScale(Vector3::zero());
    Tween::Scale(transform(), Vector3(kGrownScale, kGrownScale, kGrownScale), kGrowInSeconds).OnComplete([this] {
        isEating = false;
    });

    startPos = transform().position();
    facingKnown = false;
    GenerationNewTarget();
}

void FishComponent::UpdateLevel() { UpdateColor(); }

void FishComponent::ShowFish() {
    if (tutorialObject) tutorialObject->SetActive(!tutorialObject->activeInHierarchy());
}

void FishComponent::UpdateColor() {
    if (!fishConfiguration || !playerData) return;  // not initialised yet: nothing to dress
    const bool active = playerData->CurrentFishLevel >= NeedLevel &&
                        playerData->CurrentZoneLevel >= fishConfiguration->ZoneLevel();
    const Material& look = active ? fishConfiguration->ActiveMaterial() : fishConfiguration->InactiveMaterial();
    for (MeshRenderer* renderer : meshRenderers)
        if (renderer) renderer->SetMaterial(look);
}

void FishComponent::GenerationNewTarget() {
    const float half = swimmingRadius / 2.0f;
    const float dx = Random::Range(-half, half);
    const float dz = Random::Range(-half, half);
    currentTarget = Vector3(startPos.x + dx, startPos.y, startPos.z + dz);
}

void FishComponent::Update() {
    const bool held = stackableItem && stackableItem->IsItemSelected();
    if (held || isEating) {
        if (rigidbody) rigidbody->isKinematic = true;
        if (levelZooController && !levelZooController->isHide) levelZooController->Hide();
        return;
    }

    if (levelZooController && !levelZooController->isShow) {
        char text[24];
        std::snprintf(text, sizeof(text), "Lvl %d", NeedLevel);
        levelZooController->Show(text);
    }
    if (rigidbody && rigidbody->isKinematic) rigidbody->isKinematic = false;
    if (fishConfiguration) Swim(Time::deltaTime());
}

void FishComponent::Swim(float deltaTime) {
    // Thousands of fish run this every frame, so the world pose is worked out once here instead
    // of through the transform's world getters and setters (each of which walks the parents).
    // Spawn-area centres are plain points (no rotation, unit scale); anything else takes the
    // general path.
    Transform& t = transform();
    const Transform* parent = t.parent();
    Vector3 parentPosition{};
    bool plainParent = true;
    if (parent) {
        parentPosition = parent->position();
        plainParent = parent->rotation() == Quaternion::identity() && parent->lossyScale() == Vector3::one();
    }
    const Vector3 position = plainParent ? parentPosition + t.localPosition() : t.position();
    const Quaternion rotation = plainParent ? t.localRotation() : t.rotation();

    if ((position - currentTarget).sqrMagnitude() < kArrivedSqr) GenerationNewTarget();

    // A fish swims straight at its target, so the way it should face stays the same until it
    // gets a new target or something else moves it.
    if (!facingKnown || currentTarget != facingTarget || position != facingFrom) {
        const Vector3 toTarget = currentTarget - position;
        // A target right on the fish (a swimming radius of zero) gives no direction to face.
        facing = toTarget.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(toTarget) : rotation;
        facingTarget = currentTarget;
        facingKnown = true;
    }
    const float turn = Mathf::Clamp01(fishConfiguration->SpeedRotation() * deltaTime);
    const Quaternion turned = Quaternion::Lerp(rotation, facing, turn);
    const Vector3 moved = Vector3::MoveTowards(position, currentTarget, fishConfiguration->Speed() * deltaTime);

    if (plainParent) {
        const Vector3 local = moved - parentPosition;
        t.SetLocalRotation(turned);
        t.SetLocalPosition(local);
        facingFrom = parentPosition + local;  // exactly what the next frame reads back
    } else {
        t.SetRotation(turned);
        t.SetPosition(moved);
        facingFrom = moved;
    }
}
