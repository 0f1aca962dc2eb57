/*
 * Steps a World frame by frame and checks which virtual camera a CameraBrain makes live, and what
 * pose and field of view it leaves on the camera beside it. The fixture builds one object holding
 * both; tests add virtual cameras, change priority, enablement or targets, then step and read the
 * result. A blended switch spends its first frame at the old view. With 0.25 s frames the default
 * two-second blend therefore needs that frame plus eight more, hence counts such as 9.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "near_equal.h"
#include "support/frames.h"

namespace {
// Moves its object in LateUpdate, as game code moving the player late in the frame would.
class LateMover final : public Component {
public:
    Vector3 step{1, 0, 0};
    void LateUpdate() override { transform().Translate(step); }
};

struct CameraBrainTest : ::testing::Test, testsupport::Stepping {
    // The base is initialised before the world member, so it may be given the reference here but
    // must not use the world yet.
    CameraBrainTest() : Stepping(world, kDt) {}
    static constexpr float kDt = 0.25f;  // exact in binary, so blend times add up exactly
    World world;
    SceneObject& camObj = world.CreateObject("Main Camera");
    Camera& cam = camObj.AddComponent<Camera>();
    CameraBrain& brain = camObj.AddComponent<CameraBrain>();
    // Incoming camera first, outgoing second; the outgoing one is null when nothing was live
    // before.
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> changes;

    void SetUp() override {
        brain.LiveCameraChanged.Add([this](VirtualCamera* in, VirtualCamera* out) { changes.emplace_back(in, out); });
    }
    // Yaw and fov are in degrees. Adding the component enables the camera, so between equal
    // priorities the order of Make calls decides.
    VirtualCamera& Make(const char* name, int priority, Vector3 pos, float yaw = 0.0f, float fov = 60.0f) {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(pos);
        o.transform().SetRotation(Quaternion::Euler(0, yaw, 0));
        auto& vc = o.AddComponent<VirtualCamera>();
        vc.Priority = priority;
        vc.fieldOfView = fov;
        return vc;
    }
};
}  // namespace

TEST_F(CameraBrainTest, FirstLiveCameraIsCutTo) {
    VirtualCamera& walk = Make("walk", 1, {0, 10, -10}, 0, 40);
    Frames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &walk);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_TRUE(Near(camObj.transform().position(), {0, 10, -10}));
    EXPECT_FLOAT_EQ(cam.fieldOfView(), 40.0f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(&walk, static_cast<VirtualCamera*>(nullptr)));
}

TEST_F(CameraBrainTest, HigherPriorityTakesOverWithAnEasedBlend) {
    VirtualCamera& walk = Make("walk", 1, {0, 0, 0}, 0, 40);
    VirtualCamera& ship = Make("ship", 0, {10, 0, 0}, 90, 80);
    Frames(1);
    ASSERT_EQ(brain.ActiveVirtualCamera(), &walk);

    walk.Priority = 0;
    ship.Priority = 1;
    Frames(1);  // the switch: the blend starts from what is on screen
    EXPECT_EQ(brain.ActiveVirtualCamera(), &ship);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_TRUE(Near(camObj.transform().position(), {0, 0, 0}));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], std::make_pair(&ship, &walk));

    Frames(2);  // 0.5 s of 2: ease in-out weight 0.15625
    // The easing is 3t^2 - 2t^3: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, and of 10 units
    // 1.5625.
    EXPECT_TRUE(Near(camObj.transform().position(), {1.5625f, 0, 0}));
    Frames(2);  // halfway
    EXPECT_TRUE(Near(camObj.transform().position(), {5, 0, 0}));
    EXPECT_NEAR(camObj.transform().eulerAngles().y, 45.0f, 1e-2f);
    EXPECT_NEAR(cam.fieldOfView(), 60.0f, 1e-4f);
    EXPECT_TRUE(brain.IsBlending());
    // That makes 2 + 2 + 4 = 8 frames, exactly 2 s, and the blend must report itself finished on
    // that frame, not one later.
    Frames(4);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_TRUE(Near(camObj.transform().position(), {10, 0, 0}));
    EXPECT_NEAR(cam.fieldOfView(), 80.0f, 1e-4f);
}

TEST_F(CameraBrainTest, TiesGoToTheMostRecentlyEnabled) {
    VirtualCamera& a = Make("a", 5, {1, 0, 0});
    VirtualCamera& b = Make("b", 5, {2, 0, 0});
    Frames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
    // Off and on with no frame between: the brain never sees a gap, yet re-enabling makes this the
    // newest of the tied pair.
    a.SetEnabled(false);
    a.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &a);
    b.Priority = 6;
    Frames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
}

TEST_F(CameraBrainTest, DisablingOrDestroyingTheLiveCameraFallsBack) {
    VirtualCamera& low = Make("low", 0, {0, 0, 0});
    VirtualCamera& zone = Make("zone", 99, {20, 0, 0});
    Frames(1);
    ASSERT_EQ(brain.ActiveVirtualCamera(), &zone);
    zone.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &low);
    EXPECT_TRUE(brain.IsBlending());
    // The blend starts from the pose left on screen, so the view does not jump although the camera
    // that set it is inactive.
    EXPECT_TRUE(Near(camObj.transform().position(), {20, 0, 0}));
    Frames(8);
    EXPECT_TRUE(Near(camObj.transform().position(), {0, 0, 0}));

    zone.gameObject().SetActive(true);
    Frames(9);
    ASSERT_EQ(brain.ActiveVirtualCamera(), &zone);
    // Destruction is deferred, so zone still exists during the next frame and the fallback is
    // checked in the one after. The blend away from it must not need the destroyed camera.
    world.Destroy(zone.gameObject());
    Frames(1);  // destroyed at the end of that frame
    Frames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &low);
    EXPECT_TRUE(brain.IsBlending());
}

TEST_F(CameraBrainTest, WithoutLiveCamerasTheCameraStaysAndTheNextOneIsCutTo) {
    VirtualCamera& a = Make("a", 1, {3, 0, 0});
    Frames(1);
    // Nothing is left to take over, so the live camera becomes null and the last pose stays.
    a.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), nullptr);
    EXPECT_TRUE(Near(camObj.transform().position(), {3, 0, 0}));
    // With no outgoing camera there is nothing to blend from, so even priority 0 goes live at once
    // and x goes from 3 to -3 in one frame.
    Make("b", 0, {-3, 0, 0});
    Frames(1);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_TRUE(Near(camObj.transform().position(), {-3, 0, 0}));
}

TEST_F(CameraBrainTest, SwitchingMidBlendContinuesFromTheScreen) {
    VirtualCamera& a = Make("a", 1, {0, 0, 0});
    VirtualCamera& b = Make("b", 0, {8, 0, 0});
    Frames(1);
    b.Priority = 2;
    Frames(5);  // 1 s into the blend: halfway at x = 4
    EXPECT_TRUE(Near(camObj.transform().position(), {4, 0, 0}));
    a.Priority = 3;
    Frames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &a);
    EXPECT_TRUE(Near(camObj.transform().position(), {4, 0, 0}));  // no jump
    Frames(8);
    EXPECT_TRUE(Near(camObj.transform().position(), {0, 0, 0}));
}

TEST_F(CameraBrainTest, FollowsAndLooksAtTargetsAfterTheGamesLateUpdate) {
    SceneObject& player = world.CreateObject("player");
    // The brain was added before this mover and must still run after it; otherwise it would read
    // the player at x = 0 and trail a step behind.
    player.AddComponent<LateMover>();
    VirtualCamera& vc = Make("walk", 1, {0, 0, 0});
    vc.Follow = &player.transform();
    vc.LookAt = &player.transform();
    vc.followOffset = {0, 10, -10};
    Frames(1);  // Start, then the mover runs once before the brain
    EXPECT_TRUE(Near(camObj.transform().position(), {1, 10, -10}));
    // From (1, 10, -10) to the player at (1, 0, 0) is (0, -10, 10), which normalises to this
    // direction.
    EXPECT_TRUE(Near(camObj.transform().forward(), Vector3{0, -1, 1}.normalized()));
    Frames(1);
    EXPECT_TRUE(Near(camObj.transform().position(), {2, 10, -10}));
}

// A view framed for an upright screen stands elsewhere on one wider than tall, when it says
// where, and back again when the screen turns upright.
TEST_F(CameraBrainTest, AWideScreenFollowOffsetServesScreensWiderThanTall) {
    SceneObject& player = world.CreateObject("player");
    player.transform().SetPosition({3, 0, 4});
    VirtualCamera& vc = Make("walk", 1, {0, 0, 0});
    vc.Follow = &player.transform();
    vc.followOffset = {0, 17, -8};
    world.input().SetScreenSize(1080, 1920);
    Frames(1);
    EXPECT_TRUE(Near(camObj.transform().position(), {3, 17, -4}));
    world.input().SetScreenSize(1920, 1080);
    Frames(1);
    EXPECT_TRUE(Near(camObj.transform().position(), {3, 17, -4})) << "without a wide framing every screen has the one";
    // Once set, this replaces followOffset on a wide screen rather than adding to it: z is 4 - 11
    // = -7.
    vc.wideScreenFollowOffset = Vector3{0, 15, -11};
    Frames(1);
    EXPECT_TRUE(Near(camObj.transform().position(), {3, 15, -7}));
    world.input().SetScreenSize(1080, 1080);  // square is not wide
    Frames(1);
    EXPECT_TRUE(Near(camObj.transform().position(), {3, 17, -4}));
}

TEST_F(CameraBrainTest, DampedFollowLagsAndThenCatchesUp) {
    SceneObject& boat = world.CreateObject("boat");
    VirtualCamera& vc = Make("ship", 1, {0, 0, 0});
    vc.Follow = &boat.transform();
    vc.followOffset = {0, 0, 0};
    vc.followDamping = 0.5f;
    Frames(1);  // first update snaps
    EXPECT_TRUE(Near(camObj.transform().position(), {0, 0, 0}));
    boat.transform().SetPosition({10, 0, 0});
    Frames(1);  // 0.25 s with a 0.5 s constant: 1 - e^-0.5 of the way
    // The camera covers about 39% of the gap and stands near x = 3.93.
    EXPECT_NEAR(camObj.transform().position().x, 10.0f * (1.0f - std::exp(-0.5f)), 1e-3f);
    Frames(40);
    EXPECT_NEAR(camObj.transform().position().x, 10.0f, 1e-3f);
}

TEST_F(CameraBrainTest, LookAheadLeadsAMovingTargetAcrossTheGroundAndSettlesWhenItStops) {
    SceneObject& boat = world.CreateObject("boat");
    LateMover& mover = boat.AddComponent<LateMover>();
    mover.step = {2, 1, 0};  // 8 units a second along x; climbing is not travelling
    VirtualCamera& vc = Make("ship", 1, {0, 0, 0});
    vc.Follow = &boat.transform();
    vc.followOffset = {0, 10, -5};
    vc.lookAheadTime = 0.5f;
    vc.lookAheadDistance = 3.0f;
    vc.lookAheadDamping = 0.5f;
    Frames(1);  // the first update snaps onto the target, with no lead
    EXPECT_TRUE(Near(camObj.transform().position(), boat.transform().position() + Vector3{0, 10, -5}));

    // It wants 4 units ahead (8 u/s for 0.5 s), capped at 3, and eases towards that.
    Frames(1);
    const float first = vc.lookAheadLead().x;
    EXPECT_NEAR(first, 3.0f * (1.0f - std::exp(-0.5f)), 1e-3f);
    Frames(30);
    EXPECT_TRUE(Near(vc.lookAheadLead(), {3, 0, 0}, 1e-3f));
    // The boat is still moving, so this also checks that the brain uses the position reached in
    // the same frame. The climb raises the view but adds no lead.
    EXPECT_TRUE(Near(camObj.transform().position(), boat.transform().position() + Vector3{3, 10, -5}, 1e-3f));

    // Turning round swings the lead to the new way; stopping brings the view back over the target.
    mover.step = {0, 0, -1};
    // One unit in 0.25 s is 4 units a second, so half a second ahead is 2, under the cap of 3.
    // Thirty frames are fifteen time constants, enough for the old x lead to die out.
    Frames(30);
    EXPECT_TRUE(Near(vc.lookAheadLead(), {0, 0, -2}, 1e-3f));
    mover.step = {0, 0, 0};
    Frames(30);
    EXPECT_TRUE(Near(vc.lookAheadLead(), {0, 0, 0}, 1e-3f));

    // Off by default: the plain follow keeps the target right under its offset.
    vc.lookAheadTime = 0.0f;
    mover.step = {2, 0, 0};
    Frames(2);
    EXPECT_TRUE(Near(camObj.transform().position(), boat.transform().position() + Vector3{0, 10, -5}));
}

TEST_F(CameraBrainTest, LensIsKeptWhenTheCameraDoesNotOverrideIt) {
    // With neither camera overriding the lens, this value must survive both the first cut and the
    // blend, untouched by their 40 and 30.
    cam.SetFieldOfView(70.3f);  // a fitted value
    VirtualCamera& a = Make("a", 1, {0, 0, 0}, 0, 40);
    a.overrideLens = false;
    VirtualCamera& b = Make("b", 0, {4, 0, 0}, 0, 30);
    b.overrideLens = false;
    Frames(1);
    b.Priority = 2;
    Frames(5);
    EXPECT_FLOAT_EQ(cam.fieldOfView(), 70.3f);
}

// Does without the fixture, which adds the camera before the brain; here the brain comes first and
// has to find the camera later.
TEST(CameraBrainSetup, FindsACameraAddedAfterItAndWarnsWithoutOne) {
    // Declared before the world, so it is destroyed after it and still captures during teardown.
    ScopedLogCapture log;
    World world;
    SceneObject& o = world.CreateObject("cam");
    o.AddComponent<CameraBrain>();
    Camera& cam = o.AddComponent<Camera>();
    world.CreateObject("vc").AddComponent<VirtualCamera>().fieldOfView = 35.0f;
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(cam.fieldOfView(), 35.0f);
    EXPECT_EQ(log.sink.Count(LogLevel::Warning), 0);

    world.CreateObject("bare").AddComponent<CameraBrain>();
    world.Step(0.1f);
    EXPECT_TRUE(log.sink.Contains("CAMERA:", LogLevel::Warning));
}

TEST_F(CameraBrainTest, CutBlendAndOtherWorldsCameras) {
    brain.defaultBlend.style = CameraBlendStyle::Cut;
    VirtualCamera& a = Make("a", 1, {0, 0, 0});
    Frames(1);
    {
        // Its priority of 1000 would win if cameras were gathered across worlds. It must be alive
        // during the step for the check to mean anything.
        World other;  // a camera in another world never goes live here
        other.CreateObject("x").AddComponent<VirtualCamera>().Priority = 1000;
        world.Step(kDt);
        EXPECT_EQ(brain.ActiveVirtualCamera(), &a);
    }
    // A cut shows the new pose in the switching frame itself, where a blend would still stand at x
    // = 0.
    Make("b", 2, {6, 0, 0});
    Frames(1);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_TRUE(Near(camObj.transform().position(), {6, 0, 0}));
}
