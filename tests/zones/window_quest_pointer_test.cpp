/*
 * Steps a WindowQuestPointer frame by frame through its two modes: far from the target an arrow
 * rides ahead of the player, and within seven units it flies over the target and plays its
 * animation while a screen marker shows. The fixture builds the scene; a test then places the
 * player or target, calls SetTarget and steps frames, because the pointer's response is read only
 * after a step. InFront and Over work out the expected arrow positions from the live transforms,
 * so they stay valid after either one moves.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "player/player_scene.h"
#include "platform/camera/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "zones/window_quest_pointer.h"
#include "support/frames.h"

namespace {

// 1/20 s frames: the 0.6 s flight and its 0.1 s pause end on frame boundaries.
constexpr float kDt = 0.05f;


struct QuestPointerTest : ::testing::Test, testsupport::Stepping {
    QuestPointerTest() : Stepping(world, kDt) {}
    World world;
    WindowQuestPointer* quest = nullptr;
    Transform* arrow = nullptr;
    Animator* animation = nullptr;
    RectTransform* marker = nullptr;
    Transform* player = nullptr;
    Transform* target = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        world.Batch([&] {
            SceneObject& cameraObject = world.CreateObject("Camera");
            cameraObject.transform().SetPosition({0, 20, -20});
            cameraObject.transform().LookAt({0, 0, 0});
            camera = &cameraObject.AddComponent<Camera>();

            SceneObject& root = world.CreateObject("Quest Pointer");
            SceneObject& arrowObject = world.CreateObject("Arrow", &root.transform());
            arrow = &arrowObject.transform();
            animation = &arrowObject.AddComponent<Animator>();
            marker = &world.CreateObject("Marker", &root.transform()).AddComponent<RectTransform>();
            marker->SetAnchor({0, 0});
            player = &world.CreateObject("Player").transform();
            target = &world.CreateObject("Target").transform();
            // Twenty units from where the player starts, so a test begins in the far case unless
            // it moves one of them closer.
            target->SetPosition({20, 0, 0});
            quest = &root.AddComponentWith<WindowQuestPointer>([&](WindowQuestPointer& q) {
                q.tutorialWorkPointer = arrow;
                q.pointer = marker;
                q.main = camera;
                q.playerTransform = player;
            });
        });
    }
    bool ArrowShown() const { return arrow->gameObject().activeSelf(); }
    bool MarkerShown() const { return marker->gameObject().activeSelf(); }
    /// Where the arrow rides in front of the player, towards the target.
    Vector3 InFront() const {
        const Vector3 p = player->position(), t = target->position();
        // Both heights are dropped and only the ground direction counts: a player at (0, 3, 0) and
        // a target at (20, 0, 0) give (0, 1, 0) + (2, 0, 0) = (2, 1, 0).
        return Vector3(p.x, 0, p.z) + Vector3::up() + Vector3(t.x - p.x, 0, t.z - p.z).normalized() * 2.0f;
    }
    Vector3 Over() const { return target->position() + Vector3::up() * 4.0f; }
};

}  // namespace

TEST_F(QuestPointerTest, FarFromTheTargetTheArrowRidesTwoUnitsAheadPointingAtIt) {
    Frames(1);
    EXPECT_FALSE(ArrowShown()) << "no target: hidden";
    EXPECT_FALSE(quest->IsTargetActivate());

    quest->SetTarget(target, true);
    player->SetPosition({0, 3, 0});  // on a hill: the arrow's height is measured from 0
    Frames(1);
    EXPECT_TRUE(ArrowShown());
    EXPECT_TRUE(Near(arrow->position(), {2, 1, 0}));
    EXPECT_LT(Vector3::Angle(arrow->forward(), Vector3::right()), 0.01f);
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(animation->speed, 0.0f);
    EXPECT_TRUE(animation->GetTrigger("Reset"));

    player->SetPosition({5, 0, 5});  // it follows him rigidly
    Frames(1);
    EXPECT_TRUE(Near(arrow->position(), InFront()));
}

TEST_F(QuestPointerTest, SevenUnitsAwayCountsAsCloseAndJustBeyondDoesNot) {
    struct Case {
        float distance;
        bool close;
    };
    for (const Case& c : {Case{7.0f, true}, Case{7.001f, false}}) {
        SCOPED_TRACE(c.distance);
        target->SetPosition({c.distance, 0, 0});
        quest->SetTarget(target, true);
        Frames(1);
        EXPECT_EQ(quest->isMoveToPos, !c.close) << "a flight starts only when close";
        EXPECT_EQ(MarkerShown(), c.close);
        // Both cases share one scene, so clearing the target lets the second start from a hidden
        // arrow instead of inheriting the first one's flight.
        quest->SetTarget(nullptr, false);
        Frames(20);  // any flight ends; the arrow is hidden
    }
}

TEST_F(QuestPointerTest, CloseByTheArrowFliesOverTheTargetAndHoversThereAnimated) {
    target->SetPosition({5, 0, 0});
    quest->SetTarget(target, true);
    Frames(1);
    EXPECT_FALSE(quest->isPlaying);
    EXPECT_FALSE(quest->isMoveToPlayerPosFinished);
    Frames(12);  // 0.6 s flight; 0.05 s into the pause
    EXPECT_TRUE(Near(arrow->position(), Over()));
    EXPECT_TRUE(Near(arrow->localEulerAngles(), {90, 0, 0}, 1e-2f));
    EXPECT_FALSE(quest->isPlaying);
    // Fifteen frames have now run, 0.75 s, which is past the 0.7 s of flight and pause together,
    // so the animation has started.
    Frames(2);
    EXPECT_TRUE(quest->isPlaying);
    EXPECT_EQ(animation->speed, 1.0f);

    // The marker sits over the target on the screen.
    const Vector3 s = camera->WorldToScreenPoint(target->position());
    // Comparing the rectangle's centre with the projected point keeps the check independent of the
    // marker's size.
    const Rect r = marker->GetScreenRect({static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())});
    EXPECT_NEAR(r.x + r.width * 0.5f, s.x, 0.01f);
    EXPECT_NEAR(r.y + r.height * 0.5f, s.y, 0.01f);
    EXPECT_TRUE(MarkerShown());

    target->SetPosition({4, 0, 2});  // a moving target is followed
    Frames(1);
    EXPECT_TRUE(Near(arrow->position(), Over()));
}

TEST_F(QuestPointerTest, MovingAwayInterruptsTheFlightAndTheArrowGlidesBackToThePlayer) {
    target->SetPosition({5, 0, 0});
    quest->SetTarget(target, true);
    Frames(5);  // mid-flight
    const Vector3 midFlight = arrow->position();
    // The distance becomes 15, over the limit of 7, while the flight still has more than half of
    // its 0.6 s to run.
    player->SetPosition({-10, 0, 0});
    Frames(1);
    EXPECT_FALSE(quest->isPlaying);
    EXPECT_TRUE(quest->isMoveToPos);
    EXPECT_TRUE(animation->GetTrigger("Reset"));
    EXPECT_FALSE(quest->isMoveToPlayerPosFinished) << "gliding, not yet back";
    const Vector3 afterOne = arrow->position();
    // The goal is now (-8, 1, 0). Squared lengths sort the same way as lengths, so this shows the
    // arrow nearer to that goal than it was in mid-flight.
    EXPECT_LT((afterOne - InFront()).sqrMagnitude(), (midFlight - InFront()).sqrMagnitude());
    Frames(2);
    EXPECT_FALSE(Near(arrow->position(), afterOne)) << "the killed flight no longer moves it; the glide does";

    int frames = 0;
    // The cap of 100 frames, 5 s, turns a glide that never finishes into a failed expectation
    // below instead of an endless loop.
    while (!quest->isMoveToPlayerPosFinished && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(quest->isMoveToPlayerPosFinished);
    EXPECT_TRUE(Near(arrow->position(), InFront())) << "back in front, rigidly";
}

TEST_F(QuestPointerTest, ATargetThatGoesInactiveIsDroppedAndClearingHidesAtOnce) {
    target->SetPosition({5, 0, 0});
    quest->SetTarget(target, true);
    Frames(20);
    // A full second has passed, so flight and pause are over and the clearing below starts from
    // the hovering state; the assert ends the test if that state was not reached.
    ASSERT_TRUE(quest->isPlaying);

    quest->SetTarget(nullptr, true);
    Frames(1);
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(MarkerShown());

    quest->SetTarget(target, true);
    Frames(1);
    EXPECT_TRUE(ArrowShown());
    target->gameObject().SetActive(false);
    // Going inactive is handled over two steps: this frame clears the target field, and the arrow
    // is expected to be hidden only after the next one.
    Frames(1);
    EXPECT_EQ(quest->target, nullptr) << "dropped";
    Frames(1);
    EXPECT_FALSE(ArrowShown());
    target->gameObject().SetActive(true);
    Frames(5);
    EXPECT_FALSE(ArrowShown()) << "not brought back until a step sets the target again";
}
