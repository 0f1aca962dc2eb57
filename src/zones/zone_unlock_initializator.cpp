/*
 * Turns the player's zone level into what the scene shows, tweening each ground to its open or
 * closed colour and shrinking the barriers of open zones. The same full pass runs at init and on
 * IBuyZone, which arrives only while the system is subscribed, between OnEnable and OnDisable.
 */
#include "zones/zone_unlock_initializator.h"

#include "events/event_bus.h"
#include "framework/save/player_data.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

using EventBusSystem::EventBus;

namespace {
// Keyed by the renderer, so that destroying the ground kills its colour tween.
void TweenGround(MeshRenderer& ground, Color color, float seconds) {
    Tween::ColorTo(&ground.material().color, color, seconds).SetTarget(static_cast<const Component*>(&ground));
}
}  // namespace

void ZoneUnlockInitializator::OnEnable() { EventBus::Subscribe(this); }

void ZoneUnlockInitializator::OnDisable() { EventBus::Unsubscribe(this); }

void ZoneUnlockInitializator::UpdateZone() {
    if (!player) {
        Log::Error("ZoneUnlockInitializator on " + gameObject().name + " has no player data to read the zone level from");
        return;
    }
    for (const ZoneConfiguration& zone : zoneConfigurations) {
        // An equal level counts as open: at CurrentZoneLevel 1, zones of level 0 and 1 open, while
        // level 2 only takes its closed colour.
        if (zone.Level() > player->CurrentZoneLevel) {
            if (MeshRenderer* ground = zone.MeshRendererZone()) TweenGround(*ground, zone.DisableColor(), kColorSeconds);
            continue;
        }
        if (MeshRenderer* ground = zone.MeshRendererZone()) TweenGround(*ground, zone.EnableColor(), kColorSeconds);
        for (SceneObject* barrier : zone.DisableObject()) {
            if (!barrier) continue;
            Transform& t = barrier->transform();
            // Both tweens start together, so the 0.5 s shake ends half-way through the 1 s shrink.
            Tween::ShakePosition(t, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, false, true);
            Tween::Scale(t, 0.0f, kShrinkSeconds);
        }
    }
}
