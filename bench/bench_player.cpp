// Frame cost of the player's control, round after round: walk onto the shore pad, fill it, board,
// sail into the landing pad, fill it, land, while the boat glides back to its mooring. Everything
// runs for real (state machine, routines, tweens, physics triggers, pads, camera switches, the bus)
// and the benchmark reports heap allocations per frame once the rounds are warm (should be 0).
//
// The framework's start-up is not part of this: Bootstrap only serves the system lookup, and a
// driver forwards the two callbacks the game state would deliver (its own cost is measured by the
// framework's benchmark).
#include <benchmark/benchmark.h>

#include <typeindex>

#include "alloc_counter.h"
#include "framework/bootstrap.h"
#include "platform/animation/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/joystick.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "player/camera_change_system.h"
#include "player/player_configuration.h"
#include "player/player_idle_state.h"
#include "player/player_state_machine_system.h"
#include "player/player_to_walk_state.h"
#include "player/player_walk_state.h"
#include "player/ship_trigger_controller.h"
#include "player/ship_walk_state.h"
#include "zones/trigger_zone.h"

namespace {
constexpr Vector3 kBoardPad{0, 0, 3};
constexpr Vector3 kLandPad{0, 0, 25};  // far enough to arrive after the 3 s pause

/// Stands in for the game state: forwards the frame and physics callbacks, and steers like a
/// player would (to the pad on land, to the landing pad at sea, still while a pad fills).
class RoundDriver final : public Component {
public:
    PlayerStateMachineSystem* system = nullptr;
    Joystick* stick = nullptr;
    Transform* player = nullptr;

    RoundDriver() { executionOrder = -1000; }
    void FixedUpdate() override { system->OnFixedUpdate(); }
    void Update() override {
        Steer();
        system->OnUpdate();
    }

private:
    void Steer() {
        const StateMachine::State* s = system->Machine()->CurrentState();
        const bool ashore = s == system->IdleState() || s == system->WalkState();
        const bool sailing = s == system->SailState();
        if (!ashore && !sailing) {
            stick->SetScripted({});
            return;
        }
        const Vector3 goal = ashore ? kBoardPad : kLandPad;
        Vector3 to = goal - player->position();
        to.y = 0;
        if (to.magnitude() < 0.3f) stick->SetScripted({});
        else stick->SetScripted(Vector2(to.x, to.z).normalized());
    }
};

TriggerZone& MakePad(World& world, const char* name, Vector3 at, ShipTriggerController::StateChangeType type) {
    SceneObject& pad = world.CreateObject(name);
    pad.transform().SetPosition(at);
    pad.AddComponent<BoxCollider>().size = {2, 2, 2};
    TriggerZone& zone = pad.AddComponent<TriggerZone>();
    pad.AddComponentWith<ShipTriggerController>([&](ShipTriggerController& c) {
        c.triggerZone = &zone;
        c.changeType = type;
    });
    return zone;
}

void BM_PlayerRounds(benchmark::State& state) {
    World world;
    PlayerConfiguration walking{4.0f, 0.0f};
    PlayerConfiguration sailing{6.0f, 2.0f};

    SceneObject& root = world.CreateObject("Bootstrap");
    Tolvar::Bootstrap& bootstrap = root.AddComponent<Tolvar::Bootstrap>();
    bootstrap.SetEnabled(false);  // no start-up: it only answers GetSystem here
    CameraChangeSystem& cameras = world.CreateObject("Cameras").AddComponent<CameraChangeSystem>();
    bootstrap.systems.emplace(std::type_index(typeid(CameraChangeSystem)), &cameras);

    Joystick& stick = world.CreateObject("Joystick").AddComponent<Joystick>();
    stick.useKeyboard = false;
    SceneObject& p = world.CreateObject("Player");
    p.tag = "Player";
    Rigidbody& playerBody = p.AddComponent<Rigidbody>();
    p.AddComponent<SphereCollider>().radius = 0.4f;
    Animator& animator = p.AddComponent<Animator>();

    SceneObject& boat = world.CreateObject("Boat");
    boat.transform().SetPosition({0, 0, 7});
    Rigidbody& boatBody = boat.AddComponent<Rigidbody>();
    boatBody.isKinematic = true;
    Transform& seat = world.CreateObject("Seat", &boat.transform()).transform();
    seat.SetLocalPosition({0, 0.5f, 0});
    Transform& model = world.CreateObject("Model", &boat.transform()).transform();
    Transform& edge = world.CreateObject("Edge").transform();
    edge.SetPosition({0, 0, 4});
    Transform& exit = world.CreateObject("Exit").transform();
    exit.SetPosition({0, 0, 1});
    Transform& mooring = world.CreateObject("Mooring").transform();
    mooring.SetPosition({0, 0, 7});

    VirtualCamera& walkCamera = world.CreateObject("Walk Camera").AddComponent<VirtualCamera>();
    walkCamera.Priority = 1;
    VirtualCamera& shipCamera = world.CreateObject("Ship Camera").AddComponent<VirtualCamera>();
    shipCamera.Priority = 0;
    cameras.cameraConfigurations = {{CameraType::Walk, &walkCamera}, {CameraType::Ship, &shipCamera}};

    MakePad(world, "Board Pad", kBoardPad, ShipTriggerController::StateChangeType::ToShip);
    MakePad(world, "Land Pad", kLandPad, ShipTriggerController::StateChangeType::ToWalk);

    PlayerStateMachineSystem& system = world.CreateObject("Player System").AddComponent<PlayerStateMachineSystem>();
    system.joystick = &stick;
    system.playerStateMachineConfiguration = {&animator, &playerBody, &walking};
    system.shipStateMachineConfiguration = {&seat, &exit, &boatBody, &mooring, &sailing, &edge, &model};
    system.OnInit();
    world.CreateObject("Driver").AddComponentWith<RoundDriver>([&](RoundDriver& d) {
        d.system = &system;
        d.stick = &stick;
        d.player = &p.transform();
    });

    constexpr float kFrame = 1.0f / 60.0f;
    int landings = 0;
    bool wasLanding = false;
    auto frame = [&] {
        world.Step(kFrame);
        const bool landing = system.Machine()->CurrentState() == system.LandState();
        if (landing && !wasLanding) ++landings;
        wasLanding = landing;
    };
    for (int i = 0; i < 60 * 40; ++i) frame();  // a few rounds: every path once, pools at their size
    if (landings < 2) state.SkipWithError("the rounds do not come round: no landing while warming up");

    const int landingsBefore = landings;
    const auto before = AllocCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const auto allocations = AllocCounter::Count() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["rounds"] = landings - landingsBefore;
}
BENCHMARK(BM_PlayerRounds);
}  // namespace
BENCHMARK_MAIN();
