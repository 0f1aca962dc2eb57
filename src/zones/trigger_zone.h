#pragma once
#include <string_view>

#include "platform/event/event.h"
#include "platform/scene/component.h"

class Image;

/// The hold-to-activate pad under every place where the player acts by standing still: shore
/// pads, animal and zone purchase pads. While the player's collider is inside, the fill grows by
/// frame time (one second to full) and shows on the fill image; passing full raises OnComplete
/// once. Outside, it drains at the same rate. To complete again the fill must first drop below
/// full, by leaving or by an owner's ResetValue. The pad knows nothing of what it starts; its
/// owner listens to OnComplete.
class TriggerZone final : public Component {
public:
    /// The tag of the collider that counts as the player.
    static constexpr std::string_view PlayerTag = "Player";

    /// Fill image of the pad (may be left empty: the fill then just is not shown).
    Image* image = nullptr;
    /// The player's collider is inside and was registered.
    bool isPlayerInZone = false;
    /// Fill progress, 0..1. Owners may write it.
    float currentValue = 0.0f;
    /// While set, a player entering is not registered; one already inside stays registered.
    /// Set and cleared by the pad's owners.
    bool isPause = false;
    /// Raised each time the fill passes full, from inside this pad's frame update.
    Event<> OnComplete;

    void ResetValue() { currentValue = 0.0f; }

    /// Turns the collider on this object into a trigger volume.
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};
