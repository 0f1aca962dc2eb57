/*
 * Tests the shore pads as a chain from collider to event bus. The player stands on a pad, its
 * TriggerZone fills, and at a full fill the ShipTriggerController beside it raises the board or
 * land event. The controllers also listen for these events and answer by pausing their own zones,
 * so one event quiets both pads. A counter on the same bus records what was raised. Timing is
 * counted in frames, and the frame inside GoTo counts too.
 */
#include <gtest/gtest.h>

#include "events/event_bus.h"
#include "events/subscribes.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "player/ship_trigger_controller.h"
#include "zones/trigger_zone.h"
#include "support/frames.h"
#include "support/walker.h"

namespace {

// One sixteenth is a power of two, so float adds it without rounding: 16 frames are exactly 1 s
// and 48 exactly 3 s.
constexpr float kDt = 0.0625f;  // sums exactly: a full fill is 16 frames, the cooldown 48
constexpr Vector3 kBoardPad{0, 0, 0};
constexpr Vector3 kLandPad{20, 0, 0};
constexpr Vector3 kNowhere{-20, 0, 0};

/// Counts the board and land events on the bus.
class EventCounter final : public Component, public EventBusSystem::Subscribes<IChangeStateSystem> {
public:
    int toShip = 0;
    int toWalk = 0;
    // Subscribing and unsubscribing in this pair ties the counting to the time the component is
    // enabled.
    void OnEnable() override { EventBusSystem::EventBus::Subscribe(this); }
    void OnDisable() override { EventBusSystem::EventBus::Unsubscribe(this); }
    void ToShip() override { ++toShip; }
    void ToWalk() override { ++toWalk; }
};

struct ShipTriggerTest : ::testing::Test, testsupport::Stepping {
    // Stepping is a base and is constructed before the world member it is given, so its
    // constructor must not use the world yet.
    ShipTriggerTest() : Stepping(world, kDt) {}
    World world;
    EventCounter* events = nullptr;
    TriggerZone* boardZone = nullptr;
    TriggerZone* landZone = nullptr;
    Transform* player = nullptr;

    void SetUp() override {
        world.Batch([&] {
            events = &world.CreateObject("Events").AddComponent<EventCounter>();
            boardZone = &MakePad("Board Pad", kBoardPad, ShipTriggerController::StateChangeType::ToShip);
            landZone = &MakePad("Land Pad", kLandPad, ShipTriggerController::StateChangeType::ToWalk);
            player = &testsupport::AddWalker(world, "Player", "Player", kNowhere);
        });
    }
    TriggerZone& MakePad(const char* name, Vector3 at, ShipTriggerController::StateChangeType type) {
        SceneObject& pad = world.CreateObject(name);
        pad.transform().SetPosition(at);
        pad.AddComponent<BoxCollider>().size = {2, 2, 2};
        // Added ahead of the controller, whose setup stores this zone's address.
        TriggerZone& zone = pad.AddComponent<TriggerZone>();
        pad.AddComponentWith<ShipTriggerController>([&](ShipTriggerController& c) {
            c.triggerZone = &zone;
            c.changeType = type;
        });
        return zone;
    }
    // Runs one frame so that the zones notice the move. On arrival that frame already fills the
    // zone, which is why GoTo plus Frames(15) makes the 16 frames of a full fill.
    void GoTo(Vector3 p) {
        player->SetPosition(p);
        Frames(1);
    }
};

}  // namespace

TEST_F(ShipTriggerTest, AFullFillRaisesTheBoardEventAndAShortStayNothing) {
    GoTo(kBoardPad);
    // With the arrival frame this is 9 of the 16 frames needed.
    Frames(8);
    GoTo(kNowhere);  // stepped off early: the fill drains and nothing happens
    Frames(20);
    EXPECT_EQ(events->toShip, 0);
    EXPECT_EQ(boardZone->currentValue, 0.0f);

    GoTo(kBoardPad);
    Frames(15);
    EXPECT_EQ(events->toShip, 1);
    EXPECT_EQ(events->toWalk, 0);
    // He stays on the pad for 60 frames, longer than the 48-frame pause.
    Frames(60);
    EXPECT_EQ(events->toShip, 1);
}

TEST_F(ShipTriggerTest, EveryShorePadPausesForThreeSecondsAfterAnyEvent) {
    GoTo(kBoardPad);
    Frames(15);
    ASSERT_EQ(events->toShip, 1);
    EXPECT_TRUE(boardZone->isPause);
    EXPECT_TRUE(landZone->isPause);

    // Entering the other pad during the pause registers nothing, even after the pause ends,
    // until he leaves and comes back.
    GoTo(kLandPad);
    EXPECT_FALSE(landZone->isPlayerInZone);
    // With the frame in GoTo this is 41 frames after the event, 7 short of the end of the pause.
    Frames(40);
    EXPECT_TRUE(landZone->isPause);
    Frames(7);  // 48 frames = 3 s since the event
    EXPECT_FALSE(landZone->isPause);
    EXPECT_FALSE(boardZone->isPause);
    EXPECT_FALSE(landZone->isPlayerInZone);
    EXPECT_EQ(events->toWalk, 0);

    // The frame spent away lets the zone see him leave, so the next arrival counts as a new entry.
    GoTo(kNowhere);
    GoTo(kLandPad);
    EXPECT_TRUE(landZone->isPlayerInZone);
    Frames(15);
    EXPECT_EQ(events->toWalk, 1);
    EXPECT_TRUE(boardZone->isPause);  // its own event pauses every pad again
}

TEST_F(ShipTriggerTest, ARaisedEventFromElsewhereAlsoPausesThePads) {
    EventBusSystem::EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToWalk);
    EXPECT_TRUE(boardZone->isPause);
    EXPECT_TRUE(landZone->isPause);
    // Still one: the controllers answer the event with a pause and do not raise it again.
    EXPECT_EQ(events->toWalk, 1);
}

TEST_F(ShipTriggerTest, ADisabledControllerNeitherRaisesNorPauses) {
    ShipTriggerController* controller = boardZone->gameObject().GetComponent<ShipTriggerController>();
    // Only the controller is switched off; the zone on the same object stays enabled.
    controller->SetEnabled(false);
    GoTo(kBoardPad);
    Frames(20);
    EXPECT_EQ(events->toShip, 0);
    EventBusSystem::EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToShip);
    EXPECT_FALSE(boardZone->isPause);
    // The land pad's controller is still subscribed, so the missing pause on the board pad comes
    // from its own disabled controller and not from a lost event.
    EXPECT_TRUE(landZone->isPause);
}
