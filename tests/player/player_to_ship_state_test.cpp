/*
 * Runs the boarding state on its own, without the player's state machine. The fixture takes the
 * machine's part: it calls OnStateEnter, steps frames and polls IsReadyToLeave. The state hands
 * its transfer routine to the host component, which advances it as the world's frames run. What
 * the routine did is read back from the animator's flags and trigger counts, the player's
 * transform, the camera priorities and the model's layer.
 */
#include <gtest/gtest.h>

#include "framework/framework_fixture.h"
#include "platform/animation/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/math/math.h"
#include "player/camera_change_system.h"
#include "player/player_animator_controller.h"
#include "player/player_configuration.h"
#include "player/player_to_ship_state.h"
#include "player/routine_activator.h"

namespace {

/// Runs the transfer routine, as the player's system does.
class RoutineHost final : public Component, public IRoutineActivator {
public:
    // The routine is moved into the component, so it runs with the host's frames and the state
    // needs to know no more than the IRoutineActivator interface.
    void ActivateRoutine(Routine routine) override { StartRoutine(std::move(routine)); }
};

struct BoardingTest : fwtest::FrameworkTest {
    BoardingTest() { UseFrame(kDt); }
    static constexpr float kDt = 0.02f;
    PlayerConfiguration sailing{6.0f, 1.5f};
    RoutineHost* host = nullptr;
    Animator* animator = nullptr;
    Transform* player = nullptr;
    Transform* seat = nullptr;
    Transform* edge = nullptr;
    Transform* model = nullptr;
    VirtualCamera* walkCamera = nullptr;
    VirtualCamera* shipCamera = nullptr;
    // Declared before the state, which works through a raw pointer to it: members are destroyed in
    // reverse order, so the state goes first.
    std::unique_ptr<PlayerAnimatorController> animation;
    std::unique_ptr<PlayerToShipState> state;

    void SetUp() override {
        FrameworkTest::SetUp();
        Build([&] {
            AddFramework();
            auto& cameras = AddSystem<CameraChangeSystem>("Cameras", Declare(Tolvar::GameStateID::Game, "Game"));
            host = &world.CreateObject("Host").AddComponent<RoutineHost>();
            SceneObject& boat = world.CreateObject("Boat");
            boat.transform().SetPosition({0, 0, 5});
            seat = &world.CreateObject("Seat", &boat.transform()).transform();
            seat->SetLocalPosition({0, 0.5f, 0});
            model = &world.CreateObject("Model", &boat.transform()).transform();
            edge = &world.CreateObject("Edge").transform();
            edge->SetPosition({0, 0, 2});
            SceneObject& p = world.CreateObject("Player");
            player = &p.transform();
            animator = &p.AddComponent<Animator>();
            walkCamera = &world.CreateObject("Walk Camera").AddComponent<VirtualCamera>();
            walkCamera->Priority = 1;
            shipCamera = &world.CreateObject("Ship Camera").AddComponent<VirtualCamera>();
            shipCamera->Priority = 0;
            cameras.cameraConfigurations = {{CameraType::Walk, walkCamera}, {CameraType::Ship, shipCamera}};
        });
        // Facing away from the shore, already parented as the board event leaves him.
        player->SetRotation(Quaternion::Euler(0, 180, 0));
        // Keeps his world pose: he remains at the origin, which under the unrotated seat at (0,
        // 0.5, 5) is the local position (0, -0.5, -5). The walk to the edge therefore starts from
        // the shore even though he already belongs to the seat.
        player->SetParent(seat, true);
        animation = std::make_unique<PlayerAnimatorController>(animator);
        state = std::make_unique<PlayerToShipState>(&sailing, animation.get(), edge, seat, host, player, model);
    }
};

}  // namespace

TEST_F(BoardingTest, WalksToTheEdgeTurnsJumpsAndSitsOnTheSeat) {
    // The checks before the first frame show that the entry itself clears the ready flag and
    // starts the walk animation.
    state->OnStateEnter();
    EXPECT_FALSE(state->IsReadyToLeave);
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_FLOAT_EQ(animator->GetFloat("WalkFloat"), 0.5f);

    // Follow the steps frame by frame: the jump is fired at the edge, facing the seat.
    bool sawJump = false;
    // The limit of 200 frames is 4 s, about four times the expected length, so a routine that
    // stalls fails the assertions below instead of looping for ever.
    int frames = 0;
    while (!state->IsReadyToLeave && frames < 200) {
        Frames(1);
        ++frames;
        // The flag lets this block run once, on the first frame after the trigger fired. Sitting
        // and the ship camera must still be untouched then, which pins the order: jump first, seat
        // and camera afterwards.
        if (!sawJump && animator->TriggerCount("Jump") == 1) {
            sawJump = true;
            EXPECT_LT((player->position() - Vector3(0, 0, 2)).magnitude(), 1e-4f);
            // Seat (0, 0.5, 5) minus edge (0, 0, 2) gives (0, 0.5, 3), so he looks slightly
            // upwards, by about 9.5 degrees, and not level.
            EXPECT_LT(Vector3::Angle(player->forward(), Vector3(0, 0.5f, 3).normalized()), 0.1f);
            EXPECT_FALSE(animator->GetBool("Walk"));
            EXPECT_FLOAT_EQ(animator->GetFloat("WalkFloat"), 0.0f);
            EXPECT_EQ(animator->TriggerCount("Sitting"), 0);
            EXPECT_EQ(shipCamera->Priority, 0);
        }
    }
    ASSERT_TRUE(sawJump);
    ASSERT_TRUE(state->IsReadyToLeave);
    // 0.3 + 0.2 s of tweens and 0.2 + 0.3 s of waits, plus a polling frame after each tween.
    EXPECT_GE(frames * kDt, 1.0f - 1e-4f);
    // In frames the two bounds are 50 and 55.
    EXPECT_LE(frames * kDt, 1.0f + 5 * kDt);

    EXPECT_EQ(player->parent(), seat);
    // Compared exactly, so a jump that ends merely close to the seat fails.
    EXPECT_EQ(player->localPosition(), Vector3::zero());
    EXPECT_EQ(animator->TriggerCount("Sitting"), 1);
    EXPECT_EQ(animator->TriggerCount("Jump"), 1);
    EXPECT_EQ(shipCamera->Priority, 1);
    EXPECT_EQ(walkCamera->Priority, 0);
    EXPECT_EQ(model->gameObject().layer, 6);
}

TEST_F(BoardingTest, ANewEntryRestartsTheSequence) {
    state->OnStateEnter();
    FramesUntil([&] { return state->IsReadyToLeave; });
    // This time he starts from the seat, where the first run left him, and not from the shore.
    state->OnStateEnter();
    EXPECT_FALSE(state->IsReadyToLeave);
    EXPECT_TRUE(animator->GetBool("Walk"));
    FramesUntil([&] { return state->IsReadyToLeave; }, 200);
    EXPECT_TRUE(state->IsReadyToLeave);
    // Trigger counts add up over both runs, so 2 means one jump for each entry.
    EXPECT_EQ(animator->TriggerCount("Jump"), 2);
}
