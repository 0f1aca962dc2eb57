// Tweens and the objects they animate: destroying an object kills what animates it, so that no
// tween writes to freed memory and no callback of its choreography runs afterwards.
#include "tween_fixture.h"

using namespace tween_test;

namespace {
using TweenLifetime = TweenTest;

// Animates its own fields, so the tweens hold pointers into the component. Naming itself as the
// target is what ties them to its lifetime, since a plain color or float has no owner to follow.
struct Tinted : Component {
    Color color = Color::white();
    float fill = 0;
    void Awake() override {
        Tween::Fade(&color, 0.0f, 1.0f).SetTarget(this);
        Tween::FloatTo(&fill, 1.0f, 1.0f).SetTarget(this);
    }
};

// Asks for a tween on its own transform while the object is already going away, when there is no
// later moment at which that tween could be cleaned up.
struct TweensOnItsWayOut : Component {
    TweenHandle late;
    void OnDestroy() override { late = Tween::Move(transform(), {1, 1, 1}, 1.0f); }
};
}  // namespace

TEST_F(TweenLifetime, DestroyingTheTargetKillsItsTweensWithoutCallbacks) {
    SceneObject& fish = world.CreateObject("fish");
    bool called = false;
    TweenHandle move = Tween::Move(fish.transform(), {3, 0, 0}, 1.0f).OnComplete([&] { called = true; });
    TweenHandle jump = Tween::LocalJump(fish.transform(), {0, 0, 3}, 2.0f, 1, 1.0f);
    Seconds(0.25f);
    world.Destroy(fish);
    world.Step(kDt);  // the destroy happens at the end of this frame, and the memory goes with it
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(jump.IsActive());
    Seconds(1.0f);  // would write to freed memory if anything still pointed at the fish
    EXPECT_FALSE(called);
    EXPECT_EQ(engine().LiveCount(), 0);
}

TEST_F(TweenLifetime, DestroyingAParentKillsTheTweensOfItsChildrenAndComponents) {
    SceneObject& root = world.CreateObject("root");
    SceneObject& child = world.CreateObject("child", &root.transform());
    Tinted& tinted = child.AddComponent<Tinted>();
    // A third tween, keyed to the child's transform and not to the component. Destroying the root
    // has to reach both kinds, two levels down, without waiting for a frame.
    Tween::Scale(child.transform(), 0.0f, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(&tinted));
    Seconds(0.25f);
    world.DestroyImmediate(root);
    EXPECT_EQ(engine().LiveCount(), 0);
    // Runs past the end of every tween started here, so a survivor would get its chance to write.
    Seconds(1.0f);
}

TEST_F(TweenLifetime, DestroyingOneTargetOfASequenceKillsTheWholeSequence) {
    SceneObject& bird = world.CreateObject("bird");
    Transform& perch = NewTransform("perch");
    std::vector<std::string> log;
    Sequence flight = Tween::NewSequence();
    flight.Append(Tween::Move(bird.transform(), {0, 5, 0}, 0.5f))
        .Append(Tween::Move(perch, {1, 0, 0}, 0.5f))
        .AppendCallback([&] { log.push_back("landed"); })
        .OnComplete([&] { log.push_back("done"); });
    // Still inside the first step, which ends at 0.5 s. The perch has not begun to move, and the
    // 1.5 s that follow would be enough for the whole rest of the flight.
    Seconds(0.25f);
    world.Destroy(bird);
    Seconds(1.5f);
    EXPECT_FALSE(flight.IsActive());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Same(perch.position(), Vector3::zero()));
}

TEST_F(TweenLifetime, AnObjectBeingDestroyedTakesNoNewTweens) {
    SceneObject& obj = world.CreateObject("obj");
    auto& c = obj.AddComponent<TweensOnItsWayOut>();
    world.DestroyImmediate(obj);
    EXPECT_FALSE(c.late.IsActive());
    EXPECT_EQ(engine().LiveCount(), 0);
    Seconds(0.5f);
}

TEST_F(TweenLifetime, UnloadingTheSceneKillsEveryTween) {
    Transform& keeper = NewTransform("keeper");
    // This object outlives the load but its tween does not, and neither does the one on a bare
    // float, which belongs to no object at all.
    keeper.gameObject().dontDestroyOnLoad = true;
    float value = 0;
    Tween::FloatTo(&value, 1.0f, 1.0f);
    Tween::Move(keeper, {1, 0, 0}, 1.0f);
    world.RegisterScene(0, [](World&) {});
    world.LoadScene(0);
    // Checked without a frame in between: the tweens are gone as soon as LoadScene returns. No
    // step ran before the load either, so value must still be exactly 0.
    EXPECT_EQ(engine().LiveCount(), 0);
    Seconds(1.0f);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenLifetime, TweensOfOtherObjectsSurviveADestroy) {
    SceneObject& gone = world.CreateObject("gone");
    Transform& stays = NewTransform("stays");
    Tween::Move(gone.transform(), {1, 0, 0}, 1.0f);
    TweenHandle kept = Tween::Move(stays, {1, 0, 0}, 1.0f);
    world.DestroyImmediate(gone);
    EXPECT_TRUE(kept.IsActive());
    // The full length of the kept move, which must arrive as if nothing had happened to its
    // neighbour.
    Seconds(1.0f);
    EXPECT_TRUE(Same(stays.position(), {1, 0, 0}));
}
