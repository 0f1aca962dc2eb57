#pragma once
// A small zoo for the zone tests: the framework with Game and Pause, the zone system and the zone
// intro in Game, one purchase pad with its price label, three zones (a ground and a barrier each,
// zone 0 open from the start), a zone camera per bought level and a camera brain, a player who can
// be put on the pad or off it, and a probe that writes down the bus events in order.
//
// Frames are 1/16 s: sums of them are exact, so a pad fills in exactly 16 frames and the intro's
// two-second marks fall on frame boundaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "framework/framework_fixture.h"
#include "framework/save/save_extension.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"
#include "zones/trigger_zone.h"
#include "zones/zone_unlock_component.h"
#include "zones/zone_unlock_initializator.h"
#include "zones/zone_update_intro.h"
#include "support/frames.h"
#include "support/walker.h"

namespace zonetest {

/// Writes down the zone-related bus events in the order they arrive, with the game time.
class BusProbe final : public Component,
                       public EventBusSystem::Subscribes<IUpdateMoney, IUpdateFishLevel, IBuyZone> {
public:
    std::vector<std::string> heard;
    void OnEnable() override { EventBusSystem::EventBus::Subscribe(this); }
    void OnDisable() override { EventBusSystem::EventBus::Unsubscribe(this); }
    void MoneyUpdated() override { heard.push_back("IUpdateMoney"); }
    void UpdateLevel() override { heard.push_back("IUpdateFishLevel"); }
    void UpdateZone() override { heard.push_back("IBuyZone at " + std::to_string(world().time())); }
};

struct ZoneScene : fwtest::FrameworkTest {
    ZoneScene() { UseFrame(kDt); }
    static constexpr float kDt = 0.0625f;
    static constexpr int kPrice = 150;
    static constexpr Vector3 kOnPad{0, 0, 0};
    static constexpr Vector3 kOffPad{10, 0, 0};
    static constexpr Color kClosed{0.2f, 0.2f, 0.2f, 1};
    static constexpr Color kOpen{0.1f, 0.9f, 0.3f, 1};

    MemoryAnalytics& analytics = world.services().defaults.analytics;
    ZoneUnlockInitializator* zones = nullptr;
    ZoneUpdateIntro* intro = nullptr;
    ZoneUnlockComponent* pad = nullptr;
    TriggerZone* padZone = nullptr;
    Text* priceText = nullptr;
    Transform* player = nullptr;
    Collider* playerCollider = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* walkCamera = nullptr;
    std::vector<VirtualCamera*> zoneCameras;
    std::vector<MeshRenderer*> grounds;
    std::vector<SceneObject*> barriers;
    BusProbe* probe = nullptr;

    /// Builds the scene with this saved progress (before the first frame loads it).
    void BuildZoo(int savedZoneLevel = 0, int money = 0) {
        Tolvar::PlayerData saved;
        saved.CurrentZoneLevel = savedZoneLevel;
        saved.Money = money;
        Tolvar::SaveExtension::Save(saved, Tolvar::PlayerDataInstaller::saveKey);
        Build([&] {
            AddFramework();
            Declare(Tolvar::GameStateID::Pause, "Pause");
            SceneObject& game = Declare(Tolvar::GameStateID::Game, "Game");
            zones = &AddSystem<ZoneUnlockInitializator>("Zones", game);
            intro = &AddSystem<ZoneUpdateIntro>("Zone Intro", game);

            SceneObject& cameraObject = world.CreateObject("Main Camera");
            cameraObject.tag = "MainCamera";
            cameraObject.AddComponent<Camera>();
            brain = &cameraObject.AddComponent<CameraBrain>();
            walkCamera = &world.CreateObject("Walk Camera").AddComponent<VirtualCamera>();
            walkCamera->Priority = 1;

            for (int i = 0; i < 3; ++i) {
                const std::string n = std::to_string(i);
                MeshRenderer& ground = world.CreateObject("Ground " + n).AddComponent<MeshRenderer>();
                ground.material().color = kClosed;
                grounds.push_back(&ground);
                SceneObject& barrier = world.CreateObject("Barrier " + n);
                barrier.transform().SetPosition({20.0f * static_cast<float>(i), 0, 20});
                barrier.AddComponent<BoxCollider>().size = {4, 2, 1};
                barriers.push_back(&barrier);
                ZoneConfiguration zone;
                zone.level = i;
                zone.disableObject = {&barrier};
                zone.meshRendererZone = &ground;
                zone.disableColor = kClosed;
                zone.enableColor = kOpen;
                zones->zoneConfigurations.push_back(zone);
            }
            for (int level = 1; level <= 2; ++level) {
                VirtualCamera& cam = world.CreateObject("Zone Camera " + std::to_string(level)).AddComponent<VirtualCamera>();
                cam.Priority = 0;
                zoneCameras.push_back(&cam);
                intro->zoneConfigurations.push_back({level, &cam});
            }

            SceneObject& padObject = world.CreateObject("Zone Pad");
            padObject.AddComponent<BoxCollider>().size = {2, 2, 2};
            padZone = &padObject.AddComponent<TriggerZone>();
            priceText = &world.CreateObject("Price", &padObject.transform()).AddComponent<Text>();
            pad = &padObject.AddComponentWith<ZoneUnlockComponent>([&](ZoneUnlockComponent& z) {
                z.price = kPrice;
                z.priceText = priceText;
                z.triggerZone = padZone;
            });

            player = &testsupport::AddWalker(world, "Player", "Player", kOffPad);
            playerCollider = player->gameObject().GetComponent<SphereCollider>();

            probe = &world.CreateObject("Probe").AddComponent<BusProbe>();
        });
    }

    /// What the zoo set-up does at start: the pads wait for the saved animal records.
    void MakeZooRecords() { bootstrap->PlayerData()->ZooConfigurations = std::vector<ZooConfigurationSave>{{}}; }

    Tolvar::PlayerData& Player() { return *bootstrap->PlayerData(); }
    Tolvar::GameStateID State() { return bootstrap->GetCurrentGamestateID(); }

    /// On the pad for one full fill (the first frame registers him).
    void StandOnPad() {
        player->SetPosition(kOnPad);
        Frames(17);
    }
    void LeavePad() {
        player->SetPosition(kOffPad);
        Seconds(1.5f);  // drained
    }

    std::vector<std::string> DesignEvents() {
        std::vector<std::string> names;
        for (const DesignEvent& e : analytics.events) names.push_back(e.name);
        return names;
    }
};

}  // namespace zonetest
