// Frame cost of the presentation-side engine pieces together: a camera brain blending between
// virtual cameras that follow a moving target, animators written every frame, a joystick dragged
// every frame, presses dispatched to buttons, world labels and counters. Reports heap allocations
// per frame once the scene is warm (should be 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/world_label.h"

namespace {
// Hashed at compile time, so the per-frame animator calls below pass plain ints and do no string
// work.
constexpr int kWalk = Animator::StringToHash("Walk");
constexpr int kWalkFloat = Animator::StringToHash("WalkFloat");
constexpr int kJump = Animator::StringToHash("Jump");

// Game-side stand-in: moves from the stick, writes animation, flips cameras now and then.
class Driver final : public Component {
public:
    // None of these pointers is owned here. Update uses them unchecked, so the benchmark must set
    // them all before the first world step.
    Joystick* stick = nullptr;
    std::vector<Animator*> animators;
    VirtualCamera* walk = nullptr;
    VirtualCamera* ship = nullptr;
    Text* counter = nullptr;
    Image* fill = nullptr;
    int frame = 0;
    void Update() override {
        ++frame;
        Vector2 d = stick->Direction();
        // Stick x and y become ground x and z, scaled by frame time: a direction of length 1 moves
        // the player 5/60, about 0.083 units, in a 1/60 s frame.
        transform().Translate(Vector3{d.x, 0, d.y} * (5.0f * Time::deltaTime()));
        for (Animator* a : animators) {
            a->SetBool(kWalk, d.sqrMagnitude() > 0);
            a->SetFloat(kWalkFloat, d.magnitude(), 0.1f, Time::deltaTime());
            if (frame % 30 == 0) a->SetTrigger(kJump);
            // Called every frame, but the trigger is set only on every 30th, so both the pending
            // and the idle case are exercised and no jump carries over to the next frame.
            a->ConsumeTrigger(kJump);
        }
        // Swapping the values rather than assigning them makes the two cameras trade places every
        // 150 frames, 2.5 s of game time, for as long as the run lasts.
        if (frame % 150 == 0) std::swap(walk->Priority, ship->Priority);
        counter->SetText(frame * 7);
        // Runs from 0 to 59/60 and drops back to 0, so the value differs every frame; frame 90
        // gives 0.5.
        fill->SetFillAmount(static_cast<float>(frame % 60) / 60.0f);
    }
};

void BM_PresentationFrame(benchmark::State& state) {
    World world;
    Input& input = world.input();
    SceneObject& camObj = world.CreateObject("Main Camera");
    camObj.tag = "MainCamera";
    camObj.AddComponent<Camera>();
    camObj.AddComponent<CameraBrain>();
    world.CreateObject("events").AddComponent<UIEventSystem>();
    Joystick& stick = world.CreateObject("stick").AddComponent<Joystick>();

    SceneObject& player = world.CreateObject("player");
    Driver& driver = player.AddComponent<Driver>();
    driver.stick = &stick;
    for (int i = 0; i < 8; ++i) driver.animators.push_back(&world.CreateObject("animal").AddComponent<Animator>());

    auto makeVcam = [&](int priority, Vector3 offset) -> VirtualCamera& {
        auto& vc = world.CreateObject("vcam").AddComponent<VirtualCamera>();
        vc.Priority = priority;
        vc.Follow = vc.LookAt = &player.transform();
        vc.followOffset = offset;
        vc.followDamping = 0.3f;
        return vc;
    };
    driver.walk = &makeVcam(1, {0, 10, -10});
    driver.ship = &makeVcam(0, {0, 20, -15});
    // Stays lowest throughout, since the driver only exchanges the priorities 1 and 0 of the other
    // two.
    makeVcam(-5, {5, 5, 5});

    SceneObject& hud = world.CreateObject("hud");
    for (int i = 0; i < 6; ++i) {
        SceneObject& b = world.CreateObject("button", &hud.transform());
        auto& rt = b.AddComponent<RectTransform>();
        rt.SetAnchor({0, 1});
        // The buttons stand in a row at x = 100, 250 and so on to 850; the press fed in below at x
        // = 100 is aimed at the first.
        rt.anchoredPosition = {100.0f + 150.0f * i, -100};
        b.AddComponent<Image>();
        b.AddComponent<Button>().onClick.Add([] {});
    }
    driver.counter = &world.CreateObject("money", &hud.transform()).AddComponent<Text>();
    driver.fill = &world.CreateObject("pad").AddComponent<Image>();
    // All the labels share the player as target, so one moving object gives all hundred a new
    // position to follow.
    for (int i = 0; i < 100; ++i) {
        auto& label = world.CreateObject("label").AddComponent<WorldLabel>();
        label.target = &player.transform();
        label.gameObject().AddComponent<Text>().SetText(i);
    }

    int frame = 0;
    // One 120-frame cycle of pointer input: press at phase 0, drag to (639, 649.5) by phase 99,
    // release at 100, then a short tap at 105 and 106. The count starts at 1, so the first press
    // comes at frame 120 and the moves before it have no button down.
    auto feed = [&] {
        ++frame;
        const int phase = frame % 120;
        if (phase == 0) input.QueueMouse({540, 600}, 0, true);
        else if (phase < 100) input.QueueMouse({540.0f + static_cast<float>(phase), 600.0f + static_cast<float>(phase) * 0.5f});
        else if (phase == 100) input.QueueMouse({540, 600}, 0, false);
        else if (phase == 105) input.QueueMouse({100, 1820}, 0, true);  // a button press
        else if (phase == 106) input.QueueMouse({100, 1820}, 0, false);
        // W is held for 50 frames out of every 200, for example from frame 200 to 250, overlapping
        // the drag at varying phases.
        if (frame % 200 == 0) input.QueueKey(KeyCode::W, true);
        if (frame % 200 == 50) input.QueueKey(KeyCode::W, false);
    };
    // 600 is the common multiple of the 120-frame pointer cycle, the 200-frame key cycle and the
    // driver's 30, 60 and 150-frame periods, so a shorter warm-up would leave some combinations to
    // be met first while counting.
    for (int i = 0; i < 600; ++i) {  // warm up: every path once, buffers at their size
        feed();
        world.Step(1.0f / 60.0f);
    }
    const auto before = AllocCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        feed();
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    const auto allocations = AllocCounter::Count() - before;
    // An average, so a single late allocation shows as a small fraction: 3 over 600 frames gives
    // 0.005. The check avoids dividing by zero when no frame ran.
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_PresentationFrame);

void BM_WorldToScreenPoint(benchmark::State& state) {
    World world;
    SceneObject& o = world.CreateObject("cam");
    o.transform().SetRotation(Quaternion::Euler(30, 20, 0));
    Camera& cam = o.AddComponent<Camera>();
    Vector3 p{1, 2, 30};
    for (auto _ : state) {
        // Moving the point gives each call a new input, so the result can't be computed once and
        // reused.
        p.x += 0.001f;
        benchmark::DoNotOptimize(cam.WorldToScreenPoint(p));
    }
}
BENCHMARK(BM_WorldToScreenPoint);
}  // namespace

BENCHMARK_MAIN();
