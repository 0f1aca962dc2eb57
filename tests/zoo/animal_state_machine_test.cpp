#include <algorithm>
#include <cmath>
#include <vector>

#include "animal_scene.h"

using namespace zootest;

namespace {

// Replaces the base SetUp instead of calling it, so the scene is built once, with the same random
// seed but a stack that counts an item as soon as it is attached.
struct InstantStackScene : AnimalScene {
    void SetUp() override {
        Random::InitState(7);
        BuildAnimal(1.5f, true);
    }
};

/// A meal longer than the catch: the catch state is left before the fish is eaten.
struct SlowMealScene : AnimalScene {
    // The meal takes 3 s against a catch of 1.73 s, so about 1.3 s of eating is left once the
    // animal swims on.
    void SetUp() override {
        Random::InitState(7);
        BuildAnimal(3.0f);
    }
};

/// Marks the stack as full without anything flying.
void FillUp(StackComponent& stack, StackableItem& filler) {
    // An empty stack with a limit of 0 does not yet count as full; the one entry tips it over. The
    // stack keeps a raw pointer, so the filler must stay alive while the stack is in use.
    stack.maxElement = 0;
    stack.attachedObject.push_back(&filler);
}

}  // namespace

TEST_F(AnimalScene, StartsIdleOnLandAndTakesTheBoardEventAtOnce) {
    EXPECT_EQ(Current(), animal->LandIdle());
    EXPECT_STREQ(animal->CurrentStateName(), "landIdle");
    EXPECT_TRUE(animator->GetBool("Idle"));
    EXPECT_FALSE(animal->IsWater());

    RaiseBoard();
    EXPECT_TRUE(animal->IsWater());
    EXPECT_TRUE(animator->GetBool("Swim"));
    EXPECT_EQ(Current(), animal->LandIdle());  // the switch waits for the next frame tick
    RaiseLand();
    EXPECT_FALSE(animator->GetBool("Swim"));
}

TEST_F(AnimalScene, FollowsWithDeadBandsOnLandAndInTheWater) {
    struct Case {
        const char* name;
        bool water;
        StateMachine::State* from;
        float distance;
        StateMachine::State* to;
    };
    // Starting and stopping use different limits, so a distance between them keeps whichever state
    // is current: at 2.3 an idle animal stays idle and a walking one keeps walking. Idle ends
    // above 2.6 on land and above 3.0 in water, while walking ends below 2.0 in both. The
    // comparisons are strict, so exactly 2.6, 3.0 or 2.0 changes nothing.
    const Case cases[] = {
        {"land idle at 2.3", false, animal->LandIdle(), 2.3f, animal->LandIdle()},
        {"land walk at 2.3", false, animal->LandWalk(), 2.3f, animal->LandWalk()},
        {"land idle at 2.6", false, animal->LandIdle(), 2.6f, animal->LandIdle()},
        {"land idle just past 2.6", false, animal->LandIdle(), 2.6001f, animal->LandWalk()},
        {"land walk at 2.0", false, animal->LandWalk(), 2.0f, animal->LandWalk()},
        {"land walk just inside 2.0", false, animal->LandWalk(), 1.9999f, animal->LandIdle()},
        {"water idle at 2.3", true, animal->WaterIdle(), 2.3f, animal->WaterIdle()},
        {"water walk at 2.3", true, animal->WaterWalk(), 2.3f, animal->WaterWalk()},
        {"water idle at 3.0", true, animal->WaterIdle(), 3.0f, animal->WaterIdle()},
        {"water idle just past 3.0", true, animal->WaterIdle(), 3.0001f, animal->WaterWalk()},
        {"water walk at 2.0", true, animal->WaterWalk(), 2.0f, animal->WaterWalk()},
        {"water walk just inside 2.0", true, animal->WaterWalk(), 1.9999f, animal->WaterIdle()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.water) RaiseBoard();
        else RaiseLand();
        Enter(c.from);
        Apart(c.water ? *swimPoint : *playerPoint, c.distance);
        // Ticking the machine directly runs the transitions without a physics step, so the body
        // cannot move and the distance stays exactly as set.
        animal->Machine()->Tick();
        EXPECT_EQ(Current(), c.to);
    }
}

TEST_F(AnimalScene, ABoardEventFarFromThePlayerGoesThroughLandWalkFirst) {
    // 3.0 is past the 2.6 limit, so the first frame leaves idle for the walk although the board
    // event is already in. The jump to the water follows from the walk one frame later.
    Apart(*playerPoint, 3.0f);
    RaiseBoard();
    Frames(1);
    EXPECT_EQ(Current(), animal->LandWalk());
    Frames(1);
    EXPECT_EQ(Current(), animal->ToWater());
}

TEST_F(AnimalScene, EnteringTheWalkTwoPointSevenAwayBacksOffBeforeComingIn) {
    Apart(*playerPoint, 2.7f);
    Frames(1);
    ASSERT_EQ(Current(), animal->LandWalk());

    std::vector<float> distances;
    const int frames = FramesUntil([&] {
        // Sampled before each frame, so index 0 is the distance on entry and index 3 the one after
        // three more frames. With 2.7 units and 0.02 s steps, the step stays negative until the
        // speed passes about 0.054.
        distances.push_back(DistanceTo(*playerPoint));
        return Current() == animal->LandIdle();
    }, 300);
    ASSERT_LT(frames, 300) << "the animal never came within 2.0";
    // The first step after entry uses no measured direction yet; from the second on the step is
    // negative while the speed is below distance x step time.
    EXPECT_GT(distances[3], 2.7f + 0.04f);
    const auto farthest = std::max_element(distances.begin(), distances.end());
    EXPECT_GT(*farthest, 2.9f);
    EXPECT_GT(farthest - distances.begin(), 5);
    EXPECT_LT(distances.back(), 2.0f);
}

TEST_F(AnimalScene, FarFromItsPointTheWalkRampsToFullSpeedPerStep) {
    Apart(*playerPoint, 40.0f);
    Frames(1);
    ASSERT_EQ(Current(), animal->LandWalk());
    Vector3 last = body->transform().position();
    for (int step = 1; step <= 40; ++step) {
        Frames(1);
        const Vector3 now = body->transform().position();
        const float moved = (now - last).magnitude();
        last = now;
        if (step == 1) {
            EXPECT_FLOAT_EQ(moved, 0.0f);  // nothing measured yet
            continue;
        }
        SCOPED_TRACE(step);
        // The speed grows by 0.2 x 0.02 = 0.004 per step, so step 2 moves 0.008 and the 0.1 limit
        // is reached at step 25; 40 steps cover both the ramp and the plateau. Only the length of
        // a step is compared, not its direction.
        EXPECT_NEAR(moved, std::min(0.2f * kFrame * static_cast<float>(step), conf.speed), 1e-5f);
    }
}

// Within 3.0 of its point the step shrinks by 0.02 per unit of distance. From 0.06 per step the
// animal comes all the way in and stops within 2.0; at 0.05 it is pushed back out at 3.0 every
// time it gets there, and hovers about it for good.
TEST_F(AnimalScene, FromASpeedOfSixHundredthsAnAnimalReachesItsStopDistance) {
    struct Case {
        float speed;
        bool arrives;
    };
    for (const Case c : {Case{0.05f, false}, Case{0.06f, true}, Case{0.1f, true}}) {
        SCOPED_TRACE(c.speed);
        conf.speed = c.speed;
        RaiseBoard();
        Enter(animal->WaterWalk());
        Apart(*swimPoint, 10.0f);
        float nearest = 10;
        const int frames = FramesUntil([&] {
            nearest = std::min(nearest, DistanceTo(*swimPoint));
            return Current() != animal->WaterWalk();
        }, 3000);  // a minute
        if (c.arrives) {
            EXPECT_EQ(Current(), animal->WaterIdle());
            EXPECT_LT(DistanceTo(*swimPoint), 2.0f);
        } else {
            EXPECT_EQ(frames, 3000);
            EXPECT_GT(nearest, 2.9f);
            EXPECT_NEAR(DistanceTo(*swimPoint), 3.0f, 0.1f);
        }
    }
}

TEST_F(AnimalScene, TheHuntSteersToTheFishNotToTheFallbackGoal) {
    FishComponent& fish = Fish({6, 0, 0});
    // Growing in clears the eating mark, so the mark seen after SetTarget can only come from the
    // hunt.
    LetFishGrow();
    animal->SetTarget(&fish);
    ASSERT_EQ(Current(), animal->MoveToTargetState());
    EXPECT_TRUE(fish.IsEating());
    const Vector3 fallback = animal->MoveToTargetState()->MovePosition;
    EXPECT_NE(fallback, Vector3::zero());

    Frames(30);
    const Vector3 p = body->transform().position();
    EXPECT_GT(p.x, 1.0f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_LT(Vector3::Angle(body->transform().forward(), Vector3::right()), 30.0f);
}

// Leaving the hunt forgets its fallback goal, so the next hunt draws a new one round the player's
// point, within half the animal's player radius on either side.
TEST_F(AnimalScene, EveryHuntDrawsAFreshFallbackGoal) {
    FishComponent& first = Fish({0, 0, 2.5f});
    FishComponent& second = Fish({0, 0, 2.5f});
    LetFishGrow();
    std::vector<Vector3> goals;
    for (FishComponent* fish : {&first, &second}) {
        animal->SetTarget(fish);
        ASSERT_EQ(Current(), animal->MoveToTargetState());
        goals.push_back(animal->MoveToTargetState()->MovePosition);
        FramesUntil([&] { return Current() == animal->WaterWalk() || Current() == animal->LandIdle(); }, 300);
        EXPECT_EQ(animal->MoveToTargetState()->MovePosition, Vector3::zero()) << "forgotten on leaving";
        EXPECT_EQ(animal->MoveToTargetState()->Target, nullptr);
    }
    EXPECT_NE(goals[0], goals[1]);
    for (const Vector3& goal : goals) {
        const Vector3 off = goal - playerPoint->position();
        EXPECT_LE(std::fabs(off.x), 0.5f * conf.playerRadius);
        EXPECT_LE(std::fabs(off.z), 0.5f * conf.playerRadius);
        EXPECT_EQ(off.y, 0.0f);
    }
}

TEST_F(AnimalScene, SetTargetIsRefusedWhileHuntingCatchingOrFull) {
    FishComponent& first = Fish({0, 0, 8});
    FishComponent& second = Fish({0, 0, 9});
    LetFishGrow();

    animal->SetTarget(&first);
    ASSERT_EQ(Current(), animal->MoveToTargetState());
    animal->SetTarget(&second);  // hunting
    EXPECT_EQ(animal->MoveToTargetState()->Target, &first.transform());
    EXPECT_FALSE(second.IsEating());

    // The frame limit keeps a hunt that never arrives from looping; the assertion after it then
    // reports the wrong state.
    FramesUntil([&] { return Current() == animal->eatFish(); }, 200);
    ASSERT_EQ(Current(), animal->eatFish());
    animal->SetTarget(&second);  // catching
    EXPECT_EQ(animal->eatFish()->fishComponent, &first);
    EXPECT_FALSE(second.IsEating());

    FramesUntil([&] { return Current() == animal->WaterWalk(); }, 200);
    StackableItem& filler = world.CreateObject("Filler").AddComponent<StackableItem>();
    FillUp(*stack, filler);
    animal->SetTarget(&second);  // full
    EXPECT_EQ(Current(), animal->WaterWalk());
    EXPECT_FALSE(second.IsEating());
}

TEST_F(AnimalScene, AFishLeftInTheMouthGoesToTheStackBeforeTheNextHunt) {
    FishComponent& held = Fish({0, 0, 1});
    FishComponent& next = Fish({0, 0, 6});
    LetFishGrow();
    // Sets up by hand what a meal that outlasts its catch leaves behind: a fish still parented to
    // the mouth.
    held.transform().SetParent(mouth, true);

    animal->SetTarget(&next);
    EXPECT_TRUE(held.StackableItem()->IsItemSelected());
    EXPECT_EQ(held.transform().parent(), &stack->transform());
    EXPECT_EQ(mouth->childCount(), 0);
    EXPECT_EQ(Current(), animal->MoveToTargetState());
    EXPECT_TRUE(next.IsEating());
}

TEST_F(InstantStackScene, AFishInTheMouthThatFillsTheStackKeepsTheNewFishFree) {
    FishComponent& held = Fish({0, 0, 1});
    FishComponent& other = Fish({1, 0, 1});
    FishComponent& next = Fish({0, 0, 6});
    LetFishGrow();
    held.transform().SetParent(mouth, true);
    other.transform().SetParent(mouth, true);
    stack->maxElement = 0;  // full once one item has landed

    // The stack is empty and so not full, and the first fish goes in. It lands at once and makes
    // one item against a limit of 0, so the second fish stays in the mouth and the hunt is refused
    // with the state unchanged.
    animal->SetTarget(&next);
    EXPECT_EQ(stack->attachedObject.size(), 1u);
    EXPECT_EQ(stack->attachedObject[0], held.StackableItem());
    EXPECT_EQ(other.transform().parent(), mouth);  // the stack was full by then
    EXPECT_EQ(Current(), animal->LandIdle());
    EXPECT_FALSE(next.IsEating());
}

TEST_F(AnimalScene, TheCatchLungesToWhereTheFishWasAndLastsOnePointSevenThreeSeconds) {
    const Vector3 F{0, 0, 2.5f};
    FishComponent& fish = Fish(F);
    LetFishGrow();
    animal->SetTarget(&fish);
    // The hunt's first step has no measured direction yet, so the catch starts from here.
    const Vector3 p0 = body->transform().position();
    const Vector3 f0 = body->transform().forward();
    Frames(1);
    ASSERT_EQ(Current(), animal->eatFish());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(body->gameObject().GetComponent<Collider>()->isTrigger);

    fish.transform().SetPosition({10, 0, 10});  // moved after the catch began: the lunge ignores it
    float nearestToF = 1e9f;
    float nearestToMoved = 1e9f;
    bool inTheMouth = false;
    const int frames = FramesUntil([&] {
        nearestToF = std::min(nearestToF, (body->transform().position() - F).magnitude());
        nearestToMoved = std::min(nearestToMoved, (body->transform().position() - Vector3(10, 0, 10)).magnitude());
        inTheMouth = inTheMouth || fish.transform().parent() == mouth;
        return animal->eatFish()->IsReadyToLeave;
    }, 200);
    // Dip 0.4, lunge 0.3, leap 0.2, pause 0.03, come down 0.6, turn back 0.2.
    EXPECT_NEAR(frames * kFrame, 1.73f, 0.03f);
    EXPECT_LT(nearestToF, 0.05f);
    EXPECT_GT(nearestToMoved, 5.0f);
    EXPECT_TRUE(inTheMouth);
    EXPECT_EQ(fish.StackableItem()->AttachedStack(), stack);  // the 1.5 s meal ended during the catch
    EXPECT_TRUE(Near(body->transform().position(), p0 + 5.0f * f0, 1e-3f));

    EXPECT_EQ(looker->transform().localScale(), looker->scale) << "shown from the hunt's start to the catch's end";

    Frames(1);
    EXPECT_EQ(Current(), animal->WaterWalk());
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(body->gameObject().GetComponent<Collider>()->isTrigger);
    EXPECT_EQ(animal->eatFish()->fishComponent, nullptr);
    // Leaving the catch shrinks the fish marker away over 0.6 s.
    Seconds(0.3f);
    EXPECT_GT(looker->transform().localScale().x, 0.0f);
    EXPECT_LT(looker->transform().localScale().x, looker->scale.x);
    Seconds(0.3f);
    EXPECT_EQ(looker->transform().localScale(), Vector3::zero());
}

TEST_F(AnimalScene, ALandEventDuringTheCatchTakesEffectAfterIt) {
    FishComponent& fish = Fish({0, 0, 2.5f});
    LetFishGrow();
    RaiseBoard();
    // Goes straight to the water walk, skipping the jump, so that the land event raised later
    // really reverses where the animal belongs.
    Enter(animal->WaterWalk());
    animal->SetTarget(&fish);
    Frames(1);
    ASSERT_EQ(Current(), animal->eatFish());

    RaiseLand();
    FramesUntil([&] { return animal->eatFish()->IsReadyToLeave; }, 200);
    ASSERT_TRUE(animal->eatFish()->IsReadyToLeave);
    EXPECT_EQ(Current(), animal->eatFish());
    // Each frame makes one transition: the finished catch first returns to the water walk, and
    // only from there does the pending land event start the way ashore.
    Frames(1);
    EXPECT_EQ(Current(), animal->WaterWalk());
    Frames(1);
    EXPECT_EQ(Current(), animal->ToWalkState());
}

TEST_F(AnimalScene, AMealEndingWithTheStackFullShrinksTheFishInTheMouth) {
    FishComponent& fish = Fish({0, 0, 2.5f});
    LetFishGrow();
    animal->SetTarget(&fish);
    Frames(1);
    ASSERT_EQ(Current(), animal->eatFish());
    Seconds(1.0f);  // the fish is in the mouth
    ASSERT_EQ(fish.transform().parent(), mouth);
    StackableItem& filler = world.CreateObject("Filler").AddComponent<StackableItem>();
    // The stack has to fill up after the catch began, because SetTarget would refuse the hunt if
    // it were full beforehand.
    FillUp(*stack, filler);

    Seconds(0.8f);  // the 1.5 s meal is over, and the shrink too
    EXPECT_EQ(fish.transform().parent(), mouth);
    EXPECT_FALSE(fish.StackableItem()->IsItemSelected());
    EXPECT_EQ(fish.transform().localScale(), Vector3::zero());
}

TEST_F(SlowMealScene, AMealEndingAfterTheCatchLeavesTheFishForTheNextHunt) {
    FishComponent& fish = Fish({0, 0, 2.5f});
    FishComponent& next = Fish({0, 0, 9});
    LetFishGrow();
    animal->SetTarget(&fish);
    Frames(1);
    FramesUntil([&] { return Current() == animal->WaterWalk(); }, 200);
    ASSERT_EQ(Current(), animal->WaterWalk());

    // The 1.73 s catch plus this wait comes to about 3.2 s, just past the meal's end.
    Seconds(1.5f);  // the 3 s meal ends now, with nobody catching
    EXPECT_EQ(haptics.played(), 1);
    EXPECT_EQ(fish.transform().parent(), mouth);
    EXPECT_FALSE(fish.StackableItem()->IsItemSelected());

    // The stack takes the leftover fish only now, as part of accepting the next target.
    animal->SetTarget(&next);
    EXPECT_TRUE(fish.StackableItem()->IsItemSelected());
    EXPECT_EQ(fish.StackableItem()->AttachedStack(), stack);
}

// The catch's moves belong to the body, which may outlive the behaviour that runs them: removed
// on its own mid-catch, the behaviour takes its catch with it, and the body stays where it was.
TEST_F(AnimalScene, ABehaviourRemovedMidCatchStopsItsCatch) {
    FishComponent& fish = Fish({0, 0, 2.5f});
    LetFishGrow();
    animal->SetTarget(&fish);
    Frames(1);
    ASSERT_EQ(Current(), animal->eatFish());
    Frames(10);  // diving
    world.Destroy(*animal);
    Frames(1);
    const Vector3 at = body->transform().position();
    Seconds(2.5f);  // the catch would have ended by now, five units ahead
    EXPECT_TRUE(Near(body->transform().position(), at, 1e-6f));
}

TEST_F(AnimalScene, AnAnimalDestroyedMidCatchLeavesNothingRunningBehind) {
    FishComponent& fish = Fish({0, 0, 2.5f});
    LetFishGrow();
    animal->SetTarget(&fish);
    Frames(1);
    ASSERT_EQ(Current(), animal->eatFish());
    world.Destroy(animal->gameObject());
    Seconds(2.5f);  // the catch and the meal would both have ended by now
    // A meal that ends normally with room in the stack selects the fish for it, so an unselected
    // fish shows that no handover ran after the animal was gone.
    EXPECT_FALSE(fish.StackableItem()->IsItemSelected());
}
