#pragma once
// A small scene kit for the fish, spawner and shop tests: fish templates with every part a fish
// carries, a spawner wired to a progress record, and a started framework for the components that
// reach the progress record through Bootstrap.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fishing/fish_component.h"
#include "fishing/fish_configuration.h"
#include "fishing/fish_spawner_system.h"
#include "fishing/level_zoo_controller.h"
#include "fishing/stackable_item.h"
#include "framework/bootstrap.h"
#include "framework/game_state_component.h"
#include "framework/game_state_installer.h"
#include "framework/injections_installer.h"
#include "framework/installer.h"
#include "framework/save/player_data.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/random/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "support/frames.h"

namespace fishtest {

/// Hands the progress record to a system the way the start-up injection does.
inline void GivePlayerData(Tolvar::GameSystem& system, Tolvar::PlayerData& data) {
    const std::vector<Tolvar::InjectionItem> items{Tolvar::InjectionItem(&data)};
    system.SystemClass().fields().InjectInto(system, items);
}

/// Offers the test's progress record to the framework.
class OfferPlayerData final : public Tolvar::Installer {
public:
    Tolvar::PlayerData* data = nullptr;
    int Order() const override { return 2; }
    void Process() override { Tolvar::Bootstrap::Instance()->itemsToInject.emplace_back(data); }
};

/// A fish as the level builds one: body, collider, stackable item, two renderers, a level label
/// and a tutorial marker (hidden), all wired into the FishComponent.
inline Prefab FishTemplate(const std::string& name = "Fish", float swimmingRadius = 6.0f) {
    return {name, [swimmingRadius](SceneObject& root) {
                World& w = root.world();
                root.AddComponent<Rigidbody>();
                root.AddComponentWith<SphereCollider>([](SphereCollider& c) { c.radius = 0.3f; });
                StackableItem& item = root.AddComponent<StackableItem>();
                MeshRenderer& body = w.CreateObject("Body", &root.transform()).AddComponent<MeshRenderer>();
                MeshRenderer& fin = w.CreateObject("Fin", &root.transform()).AddComponent<MeshRenderer>();
                SceneObject& labelObject = w.CreateObject("Label", &root.transform());
                SceneObject& labelScale = w.CreateObject("Scale", &labelObject.transform());
                Text& text = w.CreateObject("Text", &labelScale.transform()).AddComponent<Text>();
                LevelZooController& label = labelObject.AddComponentWith<LevelZooController>([&](LevelZooController& l) {
                    l.text = &text;
                    l.objectList = &labelScale;
                });
                SceneObject& marker = w.CreateObject("TutorialMarker", &root.transform());
                marker.SetActive(false);
                root.AddComponentWith<FishComponent>([&](FishComponent& f) {
                    f.levelZooController = &label;
                    f.tutorialObject = &marker;
                    f.stackableItem = &item;
                    f.meshRenderers = {&body, &fin};
                    f.swimmingRadius = swimmingRadius;
                });
            }};
}

inline FishConfiguration Looks(int zoneLevel, float speed = 2.0f, float speedRotation = 3.0f) {
    FishConfiguration c;
    c.zoneLevel = zoneLevel;
    c.activeMaterial = {"Active", Color(0, 1, 0)};
    c.inactiveMaterial = {"Inactive", Color(0.5f, 0.5f, 0.5f)};
    c.speed = speed;
    c.speedRotation = speedRotation;
    return c;
}

struct FishScene : ::testing::Test, testsupport::Stepping {
    FishScene() : Stepping(world, kFrame) {}
    static constexpr float kFrame = 0.02f;  // one physics step per frame

    void SetUp() override { Random::InitState(99); }

    /// A spawner over `areas`, given the progress record and started (OnInit), without the rest
    /// of the framework.
    FishSpawnerSystem& MakeSpawner(std::vector<FishSpawnConfiguration> areas) {
        FishSpawnerSystem& s = world.CreateObject("Spawner").AddComponentWith<FishSpawnerSystem>(
            [&](FishSpawnerSystem& sp) { sp.fishSpawnConfigurations = std::move(areas); });
        GivePlayerData(s, player);
        s.OnInit();
        return s;
    }

    FishSpawnConfiguration Area(int amount, int level, Vector3 centre, float radius = 10.0f, float radius2 = 4.0f) {
        FishSpawnConfiguration a;
        a.amountFish = amount;
        a.fishLevel = level;
        Transform& c = world.CreateObject("Area" + std::to_string(level)).transform();
        c.SetPosition(centre);
        a.center = &c;
        a.radius = radius;
        a.radius2 = radius2;
        a.fish.push_back(FishTemplate());
        a.fishConfigurations.push_back(&looks);
        return a;
    }

    /// Bootstrap with the test's progress record, started on a Game state.
    void StartFramework() {
        world.Batch([&] {
            SceneObject& root = world.CreateObject("Bootstrap");
            bootstrap = &root.AddComponent<Tolvar::Bootstrap>();
            root.AddComponent<Tolvar::GameStateInstaller>();
            root.AddComponentWith<OfferPlayerData>([&](OfferPlayerData& o) { o.data = &player; });
            root.AddComponent<Tolvar::InjectionsInstaller>();
            world.CreateObject("Game").AddComponentWith<Tolvar::GameStateComponent>(
                [](Tolvar::GameStateComponent& g) { g.id = Tolvar::GameStateID::Game; });
        });
        world.Step(kFrame);
        bootstrap->SaveEvent.Add([this] { saves.push_back(world.time()); });
    }

    ScopedLogCapture log;
    World world;
    Tolvar::PlayerData player;
    FishConfiguration looks = Looks(0);
    Tolvar::Bootstrap* bootstrap = nullptr;
    std::vector<double> saves;
};

}  // namespace fishtest
