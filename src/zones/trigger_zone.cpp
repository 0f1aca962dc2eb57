#include "zones/trigger_zone.h"

#include <string>

#include "platform/audio/audio.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"

namespace {
bool IsPlayer(const Collider& other) { return other.gameObject().tag == TriggerZone::PlayerTag; }
}  // namespace

void TriggerZone::Awake() {
    if (Collider* own = gameObject().GetComponent<Collider>()) own->isTrigger = true;
}

void TriggerZone::Update() {
    const float dt = Time::deltaTime();
    if (isPlayerInZone) {
        if (currentValue != 1.0f) {
            currentValue += dt;
            // Reaching full exactly counts as passing it: with frame times that sum exactly (1/64 s,
            // say) the fill lands on 1.0, and a strict test would then leave the pad full for ever
            // without firing, since a full pad no longer fills.
            if (currentValue >= 1.0f) {
                Audio::Play(SoundId::PadComplete);
                OnComplete.Invoke();
                currentValue = 1.0f;
            }
        }
    } else if (currentValue != 0.0f) {
        currentValue -= dt;
        if (currentValue < 0.0f) currentValue = 0.0f;
    }
    if (image) image->SetFillAmount(currentValue);
}

void TriggerZone::OnTriggerEnter(Collider& other) {
    if (!isPause && IsPlayer(other)) isPlayerInZone = true;
}

void TriggerZone::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) isPlayerInZone = false;
}
