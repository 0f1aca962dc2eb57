#pragma once
// The least of the framework a game component needs in a test: Bootstrap with its state and
// injection installers, a Game state, and a progress record the test fills in before start-up.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/game_state_component.h"
#include "framework/game_state_installer.h"
#include "framework/injections_installer.h"
#include "framework/installer.h"
#include "framework/save/player_data.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "support/frames.h"

namespace progresstest {

/// Offers the test's own record in place of a loaded one.
class OfferPlayerData final : public Tolvar::Installer {
public:
    std::shared_ptr<Tolvar::PlayerData> data = std::make_shared<Tolvar::PlayerData>();
    int Order() const override { return 2; }
    void Process() override { Tolvar::Bootstrap::Instance()->itemsToInject.emplace_back(data); }
};

struct ProgressScene : ::testing::Test, testsupport::Stepping {
    ProgressScene() : Stepping(world, kFrame) {}
    static constexpr float kFrame = 0.02f;

    /// Builds the framework, a Game state (returned for systems to go below) and whatever `build`
    /// adds, in one batch, then runs the first frame (start-up).
    void Build(const std::function<void(SceneObject& gameState)>& build) {
        world.Batch([&] {
            SceneObject& root = world.CreateObject("Bootstrap");
            root.AddComponentWith<Tolvar::Bootstrap>([&](Tolvar::Bootstrap& b) { b.config = &config; });
            root.AddComponent<Tolvar::GameStateInstaller>();
            root.AddComponent<OfferPlayerData>().data = player;
            root.AddComponent<Tolvar::InjectionsInstaller>();
            SceneObject& game = world.CreateObject("Game");
            game.AddComponentWith<Tolvar::GameStateComponent>(
                [](Tolvar::GameStateComponent& c) { c.id = Tolvar::GameStateID::Game; });
            build(game);
        });
        world.Step(kFrame);
    }

    ScopedLogCapture log;
    World world;
    Tolvar::GameConfig config;
    std::shared_ptr<Tolvar::PlayerData> player = std::make_shared<Tolvar::PlayerData>();
};

}  // namespace progresstest
