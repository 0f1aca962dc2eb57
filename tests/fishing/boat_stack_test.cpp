/*
 * Checks a boat that stacks fish: how many it takes, how owned animals enlarge it, when it opens
 * and closes, and when its full indicator shows. MakeBoat puts the saved animals in the player's
 * record and builds the boat, Offer hands it fish, and Seconds lets them fly and land. Capacity
 * follows from the saved levels about two seconds after the start, and from purchase events raised
 * on the bus, so the moments at which the tests look are part of what they check.
 */
#include <optional>
#include <vector>

#include "events/event_bus.h"
#include "fishing/boat_stack.h"
#include "fishing/stackable_item.h"
#include "progress_scene.h"
#include "near_equal.h"

using namespace progresstest;

namespace {

struct BoatStackTest : ProgressScene {
    /// The boat with a base capacity of 4 on a 3x3x3 grid, and the player's saved animals.
    void MakeBoat(std::optional<std::vector<ZooConfigurationSave>> animals) {
        // Set before Build so that the boat finds it when it starts. An empty optional means that
        // no animals were ever saved.
        player->ZooConfigurations = std::move(animals);
        Build([&](SceneObject&) {
            SceneObject& hull = world.CreateObject("boat");
            indicator = &world.CreateObject("full", &hull.transform());
            animator = &hull.AddComponent<Animator>();
            boat = &hull.AddComponentWith<BoatStack>([&](BoatStack& b) {
                // 27 cells are more than any test fills, so it is maxElement that limits the stack
                // and not the grid.
                b.size = {3, 3, 3};
                b.maxElement = 4;
                b.intervals = {1, 1, 1};
                b.rotate = {0, 180, 0};
                b.playAnimator = animator;
                b.activateIfStackIsFull = {indicator};
            });
        });
    }

    StackableItem& Fish() {
        StackableItem& item = world.CreateObject("fish").AddComponent<StackableItem>();
        item.transform().SetPosition({0, 0, -4});
        return item;
    }
    // All n fish are offered in the same frame and fly together, so one wait of about a second
    // lands them all.
    void Offer(int n) {
        for (int i = 0; i < n; ++i) boat->TryToAttackStackableObject(Fish());
    }
    float IsOpen() const { return animator->GetFloat("IsOpen"); }

    static void Buy(ZooType type) {
        EventBusSystem::EventBus::RaiseEvent<IBuyZoo>([type](IBuyZoo& s) { s.UpdateZoo(type); });
    }

    SceneObject* indicator = nullptr;
    Animator* animator = nullptr;
    BoatStack* boat = nullptr;
};

// Two animals are above level zero and each adds 2 places whatever its level, so a base of 4
// becomes 4 + 2 * 2 = 8; the beaver at level 0 adds nothing.
const std::vector<ZooConfigurationSave> kTwoOwned = {
    {ZooType::cat, 1}, {ZooType::dog, 3}, {ZooType::beaver, 0}};

}  // namespace

TEST_F(BoatStackTest, CapacityTakesTheOwnedAnimalsTwoSecondsAfterStart) {
    MakeBoat(kTwoOwned);
    Seconds(1.9f);
    EXPECT_EQ(boat->maxElement, 4);
    Seconds(0.2f);
    EXPECT_EQ(boat->maxElement, 8);
    EXPECT_EQ(boat->startValue, 4);

    // maxElement + 1 fish land before the boat counts as full.
    Offer(8);
    Seconds(1.1f);
    EXPECT_FALSE(boat->IsStackFull());
    // The ninth fish is still accepted at a capacity of 8, and only its landing makes the stack
    // full.
    Offer(1);
    Seconds(1.1f);
    EXPECT_TRUE(boat->IsStackFull());
    StackableItem& refused = Fish();
    boat->TryToAttackStackableObject(refused);
    EXPECT_FALSE(refused.IsItemSelected());
}

TEST_F(BoatStackTest, OnlyAPurchaseFromLevelZeroGrowsTheCapacity) {
    MakeBoat(kTwoOwned);
    Seconds(2.1f);
    auto& animals = *player->ZooConfigurations;

    // The record is changed before the event is raised, because the event carries only the type.
    // Going from 0 to 1 adds 2 places (8 to 10); going from 1 to 2 below adds none.
    animals[2].level = 1;  // the beaver is bought
    Buy(ZooType::beaver);
    EXPECT_EQ(boat->maxElement, 10);

    animals[0].level = 2;  // the cat is upgraded
    Buy(ZooType::cat);
    EXPECT_EQ(boat->maxElement, 10);
}

TEST_F(BoatStackTest, APurchaseBeforeTheFirstFrameKeepsTheConfiguredBase) {
    MakeBoat(std::vector<ZooConfigurationSave>{{ZooType::cat, 1}});
    // Raised between the boat's enable and its first frame.
    BoatStack* early = nullptr;
    world.Batch([&] {
        early = &world.CreateObject("early").AddComponentWith<BoatStack>([](BoatStack& b) {
            b.size = {3, 3, 3};
            b.maxElement = 4;
        });
    });
    // The purchase adds 2 to the base of 4. The later count has to start again from 4 and reach 6;
    // starting from the enlarged value would count the cat twice and give 8.
    Buy(ZooType::cat);
    EXPECT_EQ(early->maxElement, 6);
    Seconds(2.1f);
    EXPECT_EQ(early->maxElement, 6);
}

TEST_F(BoatStackTest, WithoutSavedAnimalsTheCapacityStaysAtItsBase) {
    MakeBoat(std::nullopt);
    Seconds(2.1f);
    EXPECT_EQ(boat->maxElement, 4);
}

TEST_F(BoatStackTest, OpensWhileFishFlyInAndClosesASecondAfterTheLastLanding) {
    MakeBoat(kTwoOwned);
    EXPECT_EQ(IsOpen(), 0.0f);
    Offer(2);
    Seconds(0.5f);
    // The opening rises by about 1 a second while fish are in flight, so half a second gives 0.5,
    // with a small tolerance for whole frames.
    EXPECT_NEAR(IsOpen(), 0.5f, 0.03f);
    Seconds(0.6f);  // landed at 1 s
    EXPECT_EQ(boat->amountAddedElement, 0);
    EXPECT_EQ(boat->attachedObject.size(), 2u);
    // Leaves room for the tenth of a second that has passed since the landing.
    EXPECT_GT(IsOpen(), 0.85f);
    Seconds(1.0f);
    EXPECT_EQ(IsOpen(), 0.0f);
}

TEST_F(BoatStackTest, ArrivingFishTurnToTheBoatsRotation) {
    MakeBoat(kTwoOwned);
    StackableItem& fish = Fish();
    boat->TryToAttackStackableObject(fish);
    Seconds(1.1f);
    EXPECT_TRUE(SameRotation(fish.transform().localRotation(), Quaternion::Euler(0, 180, 0)));
}

TEST_F(BoatStackTest, ADepartureKeepsItOpeningForSixTenthsOfASecond) {
    MakeBoat(kTwoOwned);
    Offer(1);
    // One second of flight and one of closing are over by now, so the departure starts from a
    // closed boat.
    Seconds(2.5f);
    ASSERT_EQ(IsOpen(), 0.0f);

    boat->DetachLast();
    Seconds(0.6f);
    EXPECT_NEAR(IsOpen(), 0.6f, 0.03f);
    // From 0.6 the boat needs about 0.6 s to close at the same rate, so 0.7 s is enough.
    Seconds(0.7f);
    EXPECT_EQ(IsOpen(), 0.0f);
}

TEST_F(BoatStackTest, DisablingDuringADepartureDoesNotLeaveItOpen) {
    MakeBoat(kTwoOwned);
    Offer(1);
    Seconds(1.1f);
    boat->DetachLast();
    // Disabling cuts the departure short, so its count has to be cleared here; left above zero it
    // would keep the boat open.
    boat->SetEnabled(false);
    boat->SetEnabled(true);
    EXPECT_EQ(boat->amountAddedElement, 0);
}

TEST_F(BoatStackTest, TheFullIndicatorShowsOnlyWhileAboard) {
    MakeBoat(kTwoOwned);
    // The whole test takes about 1.2 s, so it ends before the two-second count replaces this
    // capacity.
    boat->maxElement = 0;  // one landed fish fills it
    Seconds(0.1f);
    EventBusSystem::EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToWalk);
    Offer(1);
    Seconds(1.1f);
    ASSERT_TRUE(boat->IsStackFull());
    EXPECT_FALSE(indicator->activeSelf());

    // Fullness does not change from here on; boarding and leaving alone switch the indicator.
    EventBusSystem::EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToShip);
    EXPECT_TRUE(indicator->activeSelf());
    EventBusSystem::EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToWalk);
    EXPECT_FALSE(indicator->activeSelf());
}
