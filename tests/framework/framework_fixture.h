#pragma once
// A small scene kit for the framework tests: systems that write their callbacks into one trace,
// and a fixture that assembles Bootstrap, installers and state declarations in one batch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/game_state_component.h"
#include "framework/game_state_installer.h"
#include "framework/game_system.h"
#include "framework/injections_installer.h"
#include "framework/installer.h"
#include "framework/save/player_data.h"
#include "framework/save/player_data_installer.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/storage/stored_settings.h"
#include "support/frames.h"

namespace fwtest {

using namespace Tolvar;

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

/// Base of the probes: records "<object>.<callback>".
class Probe : public GameSystem {
public:
    PlayerData* Player() const { return player; }
    GameConfig* Config() const { return config; }
    GameData* Game() const { return game; }

protected:
    void Note(const char* what) const { Trace().push_back(gameObject().name + "." + what); }
};

class AllCallbacks : public Probe {
    TOLVAR_GAME_SYSTEM(AllCallbacks)
public:
    void OnGameStart() override { Note("OnGameStart"); }
    void OnStateEnter() override { Note("OnStateEnter"); }
    void OnInit() override { Note("OnInit"); }
    void OnUpdate() override { Note("OnUpdate"); }
    void OnLateUpdate() override { Note("OnLateUpdate"); }
    void OnFixedUpdate() override { Note("OnFixedUpdate"); }
    void OnCustomTick() override { Note("OnCustomTick"); }
    void OnStateExit() override { Note("OnStateExit"); }
    void OnGameEnd() override { Note("OnGameEnd"); }
};

/// Several classes of the same shape, because Bootstrap allows one active system per class.
template <int N>
class Lifecycle : public Probe {
    TOLVAR_GAME_SYSTEM(Lifecycle)
public:
    void OnGameStart() override { Note("OnGameStart"); }
    void OnInit() override { Note("OnInit"); }
    void OnStateEnter() override { Note("OnStateEnter"); }
    void OnStateExit() override { Note("OnStateExit"); }
    void OnUpdate() override { Note("OnUpdate"); }
    void OnGameEnd() override { Note("OnGameEnd"); }
};

/// Subscribes to Bootstrap's six events and writes them into the trace.
class EventProbeInstaller final : public Installer {
public:
    int Order() const override { return 50; }
    void Process() override {
        Bootstrap& b = *Bootstrap::Instance();
        b.GamePreStartEvent.Add([] { Trace().push_back("GamePreStartEvent"); });
        b.GameStartEvent.Add([] { Trace().push_back("GameStartEvent"); });
        b.GameEndEvent.Add([] { Trace().push_back("GameEndEvent"); });
        b.SaveEvent.Add([] { Trace().push_back("SaveEvent"); });
        b.StateEnterEvent.Add([](GameStateID id) { Trace().push_back("StateEnterEvent " + ToString(id)); });
        b.StateExitEvent.Add([](GameStateID id) { Trace().push_back("StateExitEvent " + ToString(id)); });
    }
};

struct FrameworkTest : ::testing::Test, testsupport::Stepping {
    FrameworkTest() : Stepping(world, kFrame) {}
    void SetUp() override { Trace().clear(); }

    /// Bootstrap, the state installer and (unless told otherwise) player data and injection.
    SceneObject& AddFramework(bool withPlayerData = true, bool withInjection = true) {
        SceneObject& root = world.CreateObject("Bootstrap");
        bootstrap = &root.AddComponentWith<Bootstrap>([&](Bootstrap& b) { b.config = &config; });
        stateInstaller = &root.AddComponent<GameStateInstaller>();
        if (withPlayerData) playerInstaller = &root.AddComponent<PlayerDataInstaller>();
        if (withInjection) injections = &root.AddComponent<InjectionsInstaller>();
        return root;
    }

    SceneObject& Declare(GameStateID id, const char* name, Transform* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, parent);
        o.AddComponentWith<GameStateComponent>([&](GameStateComponent& c) { c.id = id; });
        return o;
    }

    template <class S>
    S& AddSystem(const char* name, SceneObject& parent) {
        return world.CreateObject(name, &parent.transform()).AddComponent<S>();
    }

    /// Builds the scene in one batch (as a loaded scene awakes), then runs `frames` frames.
    void Build(const std::function<void()>& build, int frames = 1) {
        world.Batch(build);
        testsupport::Frames(world, frames, kFrame);  // start-up by the framework's frame, whatever a scene steps by
    }

    std::vector<std::string> TakeTrace() {
        std::vector<std::string> out;
        out.swap(Trace());
        return out;
    }

    static constexpr float kFrame = 0.02f;  // one physics step per frame

    ScopedLogCapture log;
    World world;  // with a fresh in-memory store of its own
    GameConfig config;
    Bootstrap* bootstrap = nullptr;
    GameStateInstaller* stateInstaller = nullptr;
    PlayerDataInstaller* playerInstaller = nullptr;
    InjectionsInstaller* injections = nullptr;
};

}  // namespace fwtest
