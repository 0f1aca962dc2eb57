#include <gtest/gtest.h>

#include "fishing/fish_component.h"
#include "fishing/stack_component.h"
#include "fishing/stack_trigger_listener.h"
#include "fishing/stackable_item.h"
#include "platform/audio/counting_audio.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "support/frames.h"

namespace {
// Two trigger stacks whose volumes overlap around the origin, and fish that swim in along x.
struct TriggerStackTest : ::testing::Test, testsupport::Stepping {
    TriggerStackTest() : Stepping(world, World::kFixedStep) {}
    StackComponent& MakeTriggerStack(const char* name, Vector3 at) {
        StackComponent* stack = nullptr;
        world.Batch([&] {
            SceneObject& volume = world.CreateObject(std::string(name) + " volume");
            volume.transform().SetPosition(at);
            volume.AddComponent<BoxCollider>().isTrigger = true;
            StackTriggerListener& listener = volume.AddComponent<StackTriggerListener>();
            stack = &world.CreateObject(name).AddComponentWith<StackComponent>([&](StackComponent& s) {
                s.size = {3, 3, 3};
                s.IsTriggerStack = true;
                s.stackTriggerListener = &listener;
            });
        });
        return *stack;
    }

    template <class Item = StackableItem>
    Item& MakeFish(float x) {
        SceneObject& o = world.CreateObject("fish");
        o.transform().SetPosition({x, 0, 0});
        o.AddComponent<SphereCollider>().radius = 0.25f;
        o.AddComponent<Rigidbody>();
        return o.AddComponent<Item>();
    }

    void SwimTo(SceneObject& fish, float x) {
        fish.GetComponent<Rigidbody>()->MovePosition({x, 0, 0});
        Frames(3);
    }

    World world;
};
}  // namespace

TEST_F(TriggerStackTest, AFreeFishTouchingTheVolumeIsTakenAndHeldStill) {
    StackComponent& boat = MakeTriggerStack("boat", {0, 0, 0});
    StackableItem& fish = MakeFish(-4);
    world.Step(World::kFixedStep);
    EXPECT_FALSE(fish.IsItemSelected());

    SwimTo(fish.gameObject(), 0);
    EXPECT_EQ(fish.AttachedStack(), &boat);
    EXPECT_TRUE(fish.gameObject().GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(fish.gameObject().GetComponent<Collider>()->isTrigger);
}

TEST_F(TriggerStackTest, AHeldFishIsNotTakenByAnotherTriggerStack) {
    StackComponent& boat = MakeTriggerStack("boat", {0, 0, 0});
    StackComponent& other = MakeTriggerStack("other", {3, 0, 0});
    StackableItem& fish = MakeFish(-4);
    world.Step(World::kFixedStep);
    SwimTo(fish.gameObject(), 0);
    ASSERT_EQ(fish.AttachedStack(), &boat);

    // Carried on into the other volume while still held.
    fish.transform().SetParent(nullptr);
    fish.transform().SetPosition({3, 0, 0});
    Frames(3);
    EXPECT_EQ(fish.AttachedStack(), &boat);
    EXPECT_FALSE(other.IsCanBeReduce());
}

TEST_F(TriggerStackTest, OnlyStackableItemsOfTheListenedKindAreReported) {
    StackComponent& boat = MakeTriggerStack("boat", {0, 0, 0});
    int reported = 0;
    boat.stackTriggerListener->itemFounded.Add([&](IStackableItem&) { ++reported; });

    SceneObject& driftwood = world.CreateObject("driftwood");
    driftwood.transform().SetPosition({-4, 0, 0});
    driftwood.AddComponent<SphereCollider>();
    driftwood.AddComponent<Rigidbody>();
    world.Step(World::kFixedStep);
    SwimTo(driftwood, 0);
    EXPECT_EQ(reported, 0);

    // A kind this listener does not take (the game has one kind; stand in another value).
    StackableItem& stranger = MakeFish(-4);
    stranger.stackType = static_cast<StackType>(7);
    world.Step(World::kFixedStep);
    SwimTo(stranger.gameObject(), 0);
    EXPECT_EQ(reported, 0);
    EXPECT_FALSE(stranger.IsItemSelected());
}

// An animal's meal is its own, while it swims after the fish and while the fish is in its mouth.
TEST_F(TriggerStackTest, AFishAnAnimalPickedIsNotTaken) {
    StackComponent& boat = MakeTriggerStack("boat", {0, 0, 0});
    StackableItem& item = MakeFish(-4);
    FishComponent& fish = item.gameObject().AddComponentWith<FishComponent>([&](FishComponent& f) { f.stackableItem = &item; });
    world.Step(World::kFixedStep);
    fish.SetIsEating(true);

    SwimTo(item.gameObject(), 0);
    EXPECT_FALSE(item.IsItemSelected());
    EXPECT_TRUE(boat.attachedObject.empty());
}

// A fish that swims into a trigger stack is a catch, with its sound; one handed to the same stack
// (an animal's meal going onto the boat) is not.
TEST_F(TriggerStackTest, OnlyWhatTheVolumeFindsSoundsAsACatch) {
    StackComponent& boat = MakeTriggerStack("boat", {0, 0, 0});
    StackableItem& swimmer = MakeFish(-4);
    StackableItem& handed = MakeFish(-8);
    world.Step(World::kFixedStep);
    const CountingAudio& sounds = world.services().defaults.audio;
    boat.TryToAttackStackableObject(handed);
    EXPECT_EQ(handed.AttachedStack(), &boat);
    EXPECT_EQ(sounds.played(SoundId::Catch), 0);
    SwimTo(swimmer.gameObject(), 0);
    EXPECT_EQ(swimmer.AttachedStack(), &boat);
    EXPECT_EQ(sounds.played(SoundId::Catch), 1);
}
