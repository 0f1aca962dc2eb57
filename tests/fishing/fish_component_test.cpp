/*
 * Follows a fish through its life: dressing by level, growing in, swimming, being eaten and being
 * caught by a boat's stack. InitializeFish starts each life with a configuration, the player's
 * record and a required level; after that, world steps move the fish and bus events change its
 * look or marker. The catch test joins physics triggers, the stack and the fish, so it depends on
 * frames being stepped while the hull moves. Most checks compare the state just before and just
 * after a timed change.
 */
#include "events/event_bus.h"
#include "fish_scene.h"
#include "fishing/stack_component.h"
#include "fishing/stack_trigger_listener.h"

using namespace fishtest;
using EventBusSystem::EventBus;

namespace {

struct FishTest : FishScene {
    // The position is set before InitializeFish, and the swimming test expects the square to be
    // centred on that point. Without a configuration of its own the fish gets the scene's shared
    // looks.
    FishComponent& NewFish(int level, Vector3 at = {}, const FishConfiguration* c = nullptr) {
        SceneObject& o = world.Instantiate(FishTemplate());
        o.transform().SetPosition(at);
        FishComponent& f = *o.GetComponent<FishComponent>();
        f.InitializeFish(c ? *c : looks, player, level);
        return f;
    }
    static std::vector<std::string> LooksOf(const FishComponent& f) {
        std::vector<std::string> names;
        // "shared" stands for a renderer that has no material instance of its own, so a fish that
        // was not dressed shows up in a failed comparison.
        for (const MeshRenderer* r : f.meshRenderers) names.push_back(r->hasOwnMaterial() ? r->drawnMaterial().name : "shared");
        return names;
    }
    using Strings = std::vector<std::string>;
};

}  // namespace

TEST_F(FishTest, LooksFollowFishLevelAndZoneLevelAndSwitchOnTheLevelEvent) {
    struct Case {
        int fishLevel, zoneLevel, need, zoneNeeded;
        const char* look;
    };
    // Both levels must reach their thresholds, and equality is enough. In {3, 0, 2, 1} fish level
    // 3 covers the needed 2, but zone level 0 is below 1, so the look is Inactive; {0, 5, 0, 5}
    // meets both exactly and is Active.
    const Case cases[] = {
        {1, 0, 1, 0, "Active"},   {0, 0, 1, 0, "Inactive"}, {3, 1, 2, 1, "Active"},
        {3, 0, 2, 1, "Inactive"}, {0, 5, 0, 5, "Active"},
    };
    for (const Case& c : cases) {
        player.CurrentFishLevel = c.fishLevel;
        player.CurrentZoneLevel = c.zoneLevel;
        const FishConfiguration cfg = Looks(c.zoneNeeded);
        FishComponent& f = NewFish(c.need, {}, &cfg);
        EXPECT_EQ(LooksOf(f), (Strings{c.look, c.look})) << c.fishLevel << " " << c.zoneLevel << " " << c.need;
        // The step gives the destroy a frame to take effect before the next case changes the
        // levels.
        world.Destroy(f.gameObject());
        world.Step(kFrame);
    }

    // At fish level 1 the first fish meets its requirement and the second, which needs 2, does
    // not, so the later event has one look to change and one to leave alone.
    player.CurrentFishLevel = 1;
    player.CurrentZoneLevel = 0;
    FishComponent& low = NewFish(1);
    FishComponent& high = NewFish(2);
    EXPECT_EQ(LooksOf(high), (Strings{"Inactive", "Inactive"}));
    // Each renderer wears its own instance: tinting one touches neither its neighbour nor the asset.
    high.meshRenderers[0]->material().color = Color(1, 0, 0);
    Seconds(0.5f);
    EXPECT_EQ(high.meshRenderers[0]->color(), Color(1, 0, 0));  // frames never redress the fish
    EXPECT_EQ(high.meshRenderers[1]->color(), looks.inactiveMaterial.color);
    EXPECT_EQ(looks.inactiveMaterial.color, Color(0.5f, 0.5f, 0.5f));

    player.CurrentFishLevel = 2;
    EXPECT_EQ(LooksOf(high), (Strings{"Inactive", "Inactive"}));  // nothing changes until the event
    EventBus::RaiseEvent<IUpdateFishLevel>(&IUpdateFishLevel::UpdateLevel);
    EXPECT_EQ(LooksOf(high), (Strings{"Active", "Active"}));
    // The red tint is gone because the event puts a different material on the renderer and does
    // not recolour the old instance.
    EXPECT_EQ(high.meshRenderers[0]->color(), looks.activeMaterial.color);
    EXPECT_EQ(LooksOf(low), (Strings{"Active", "Active"}));
}

TEST_F(FishTest, GrowsInOverOneSecondAndAMealIsReportedOnceAndNeverUndone) {
    FishComponent& f = NewFish(1);
    EXPECT_EQ(f.transform().localScale(), Vector3::zero());
    int reports = 0;
    // Adds 1 when the reported fish is this very object, so a report carrying another fish would
    // leave the count short.
    f.FishEated.Add([&](FishComponent& eaten) { reports += &eaten == &f; });
    Seconds(1.02f);
    EXPECT_EQ(f.transform().localScale(), Vector3(0.7f, 0.7f, 0.7f));

    f.SetIsEating(true);
    EXPECT_TRUE(f.IsEating());
    EXPECT_EQ(reports, 1);
    // Clearing the flag has no effect once a meal has begun; the fish becomes free again through
    // InitializeFish.
    f.SetIsEating(false);
    EXPECT_TRUE(f.IsEating());
    EXPECT_EQ(reports, 1);

    // An eating fish stays still, unlabelled and kinematic.
    Seconds(0.1f);
    const Vector3 held = f.transform().position();
    Seconds(1.0f);
    EXPECT_EQ(f.transform().position(), held);
    EXPECT_TRUE(f.gameObject().GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(f.levelZooController->isHide);

    // A new life: still through the grow-in, then free again.
    f.InitializeFish(looks, player, 1);
    // The eating flag outlasts InitializeFish on purpose of the grow-in: at 0.9 s it still holds
    // the fish in place, and at 1.1 s, past the one-second growth, it is cleared.
    Seconds(0.9f);
    EXPECT_TRUE(f.IsEating());
    EXPECT_EQ(f.transform().position(), held);
    Seconds(0.2f);
    EXPECT_FALSE(f.IsEating());
    Seconds(0.1f);
    EXPECT_NE(f.transform().position(), held);
    EXPECT_FALSE(f.gameObject().GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(f.levelZooController->isShow);
    EXPECT_EQ(f.levelZooController->text->text, "Lvl 1");
}

TEST_F(FishTest, SwimsAtItsSpeedInsideItsSquareAndNeverStops) {
    const Vector3 start{10, 0, -4};
    FishComponent& f = NewFish(1, start);  // swimming radius 6, speed 2
    // The most a fish may cover in one frame; the 1.001 factor below leaves room for float
    // rounding.
    const float step = looks.speed * kFrame;
    Vector3 last = f.transform().position();
    Vector3 target = f.CurrentTarget();
    int sameTarget = 0, settledFrames = 0;
    for (int i = 0; i < 1500; ++i) {
        world.Step(kFrame);
        const Vector3 p = f.transform().position();
        const float moved = Vector3::Distance(p, last);
        ASSERT_GT(moved, 0.0f) << "frame " << i;
        ASSERT_LE(moved, step * 1.001f) << "frame " << i;
        // The swimming radius of 6 is the full side of the square, so the fish may go 3 units
        // either way from its start along x and z.
        ASSERT_LE(std::fabs(p.x - start.x), 3.0f);
        ASSERT_LE(std::fabs(p.z - start.z), 3.0f);
        ASSERT_EQ(p.y, 0.0f);
        last = p;
        // Held on one target for a second, it has turned to face it.
        sameTarget = f.CurrentTarget() == target ? sameTarget + 1 : 0;
        target = f.CurrentTarget();
        if (sameTarget >= 50) {
            ++settledFrames;
            // A dot product above 0.9 means the fish faces within about 26 degrees of its target.
            ASSERT_GT(Vector3::Dot(f.transform().forward(), (target - p).normalized()), 0.9f) << "frame " << i;
        }
    }
    // Guards the facing check above, which would pass without testing anything if no target were
    // held long enough.
    EXPECT_GT(settledFrames, 100);
}

TEST_F(FishTest, TheTutorialHintTogglesTheMarker) {
    FishComponent& f = NewFish(1);
    EventBus::RaiseEvent<IFishTutorial>(&IFishTutorial::ShowFish);
    EXPECT_TRUE(f.tutorialObject->activeSelf());
    // The same event hides the marker again, so raising it an even number of times leaves the
    // marker as it was.
    EventBus::RaiseEvent<IFishTutorial>(&IFishTutorial::ShowFish);
    EXPECT_FALSE(f.tutorialObject->activeSelf());
}

// The whole catch: a trigger stack sails into a free fish, takes it, and it lands a second later.
TEST_F(FishTest, ATriggerStackSailingIntoAFishTakesItAndItLandsOneSecondLater) {
    player.CurrentFishLevel = 0;  // an inactive-looking fish is caught all the same
    FishComponent& fish = NewFish(3, {0, 0, 0});
    Seconds(1.0f);

    StackComponent* boat = nullptr;
    Transform* hull = nullptr;
    world.Batch([&] {
        SceneObject& body = world.CreateObject("Boat");
        hull = &body.transform();
        hull->SetPosition({-20, 0, 0});
        body.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; });
        body.AddComponentWith<SphereCollider>([](SphereCollider& c) {
            c.radius = 3.0f;
            c.isTrigger = true;
        });
        StackTriggerListener& listener = body.AddComponent<StackTriggerListener>();
        SceneObject& deck = world.CreateObject("Deck", hull);
        boat = &body.AddComponentWith<StackComponent>([&](StackComponent& s) {
            s.IsTriggerStack = true;
            s.stackTriggerListener = &listener;
            s.startPos = &deck.transform();
            s.size = {2, 2, 2};
            s.intervals = {0.5f, 0.5f, 0.5f};
        });
    });
    int landings = 0;
    boat->AddedNewElement.Add([&] { ++landings; });

    double takenAt = -1;
    // 400 frames at 0.1 units carry the hull from x = -20 to x = 20, right across the square in
    // which the fish swims. The loop stops in the frame that selects the fish, and a negative
    // takenAt means it has not happened yet.
    for (int i = 0; i < 400 && takenAt < 0; ++i) {
        hull->SetPosition(hull->position() + Vector3(0.1f, 0, 0));
        world.Step(kFrame);
        if (fish.StackableItem()->IsItemSelected()) takenAt = world.time();
    }
    ASSERT_GE(takenAt, 0) << "the boat never took the fish";
    EXPECT_EQ(fish.StackableItem()->AttachedStack(), boat);
    EXPECT_TRUE(fish.transform().IsChildOf(hull));

    // At 0.9 s the fish is selected but still on its way, so the stack cannot be reduced yet; at
    // 1.04 s it has landed and is counted in attachedObject.
    Seconds(0.9f);
    EXPECT_EQ(landings, 0);
    EXPECT_FALSE(boat->IsCanBeReduce());
    EXPECT_TRUE(fish.gameObject().GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(fish.levelZooController->isHide);
    Seconds(0.14f);
    EXPECT_EQ(landings, 1);
    ASSERT_EQ(boat->attachedObject.size(), 1u);
    EXPECT_EQ(boat->attachedObject[0], fish.StackableItem());
    EXPECT_TRUE(fish.IsAttached());

    // Released (as the shop does), it swims again from where it is.
    IStackableItem* out = boat->DetachLast();
    ASSERT_EQ(out, fish.StackableItem());
    const Vector3 there = fish.transform().position();
    Seconds(0.1f);
    EXPECT_NE(fish.transform().position(), there);
    EXPECT_FALSE(fish.gameObject().GetComponent<Rigidbody>()->isKinematic);
}
