/*
 * Runs a fish spawner on its own, with no started framework, and follows its areas from start-up
 * through meals, sales and refills. Most tests build areas with the scene's helpers and pass them
 * to MakeSpawner, which has to inject the progress record before it calls OnInit. From then on the
 * tests move world time forward and read the result through SpawnedFishOf and PoolsOf. Areas are
 * copied into the spawner, so the tests look them up again in fishSpawnConfigurations instead of
 * using their local variables. The scene seeds the engine's random numbers before each test, which
 * makes the draws repeatable.
 */
#include <set>

#include "fish_scene.h"

using namespace fishtest;

namespace {

std::vector<Vector3> PositionsOf(const std::vector<FishComponent*>& fish) {
    std::vector<Vector3> out;
    for (const FishComponent* f : fish) out.push_back(f->transform().position());
    return out;
}

// Counts the listed fish that are active, adding each bool as 0 or 1. The list's size would not do
// here, because a fish returned to its pool stays listed while it is inactive.
int SwimmingIn(const FishSpawnerSystem& s, const FishSpawnConfiguration& area) {
    int n = 0;
    for (const FishComponent* f : s.SpawnedFishOf(area)) n += f->gameObject().activeInHierarchy();
    return n;
}

}  // namespace

TEST_F(FishScene, ASeedPlacesTheSameFishAtTheSamePoints) {
    // Builds a separate world per call, so that two runs share nothing but the seed. The seed is
    // set before OnInit, where the draws for the six fish are made.
    auto placeWithSeed = [](int seed) {
        World w;
        Random::InitState(seed);
        Tolvar::PlayerData player;
        FishConfiguration a = Looks(0), b = Looks(1);
        Transform& centre = w.CreateObject("Area").transform();
        centre.SetPosition({5, 0, -3});
        FishSpawnConfiguration area;
        area.amountFish = 6;
        area.fishLevel = 1;
        area.center = &centre;
        area.radius = 20;
        area.radius2 = 8;
        area.fish = {FishTemplate("Small"), FishTemplate("Big")};
        area.fishConfigurations = {&a, &b};
        FishSpawnerSystem& s = w.CreateObject("Spawner").AddComponentWith<FishSpawnerSystem>(
            [&](FishSpawnerSystem& sp) { sp.fishSpawnConfigurations.push_back(std::move(area)); });
        GivePlayerData(s, player);
        s.OnInit();
        std::vector<std::string> kinds;
        // The two looks live at different addresses in every run, so their pointers could not be
        // compared between runs. A letter for the look, added to the parent's name, gives text
        // that can.
        for (const FishComponent* f : s.SpawnedFishOf(s.fishSpawnConfigurations[0]))
            kinds.push_back(f->transform().parent()->gameObject().name + "/" +
                            (f->Configuration() == &a ? "a" : "b"));
        auto points = PositionsOf(s.SpawnedFishOf(s.fishSpawnConfigurations[0]));
        for (Vector3 p : points) {
            // The two radii are full side lengths, so half of each is the furthest offset: 20
            // allows 10 either way of x = 5, and 8 allows 4 either way of z = -3.
            EXPECT_LE(std::fabs(p.x - 5), 10.0f);
            EXPECT_LE(std::fabs(p.z + 3), 4.0f);
            EXPECT_EQ(p.y, 0.0f);
        }
        return std::make_pair(points, kinds);
    };
    const auto first = placeWithSeed(17);
    EXPECT_EQ(first, placeWithSeed(17));
    // Another seed has to move the fish. Without this check, a spawner that ignored the seed and
    // used fixed points would pass too.
    EXPECT_NE(first.first, placeWithSeed(18).first);
}

TEST_F(FishScene, EveryTemplateGetsAPoolOfTwoAndTheAreaItsCount) {
    FishSpawnConfiguration filled = Area(3, 1, {0, 0, 0});
    FishSpawnConfiguration empty = Area(0, 2, {50, 0, 0});
    empty.fish.push_back(FishTemplate("Other"));
    FishSpawnerSystem& s = MakeSpawner({filled, empty});
    const auto& a = s.fishSpawnConfigurations[0];
    const auto& b = s.fishSpawnConfigurations[1];

    // Two made up front and one more on the third pull.
    ASSERT_EQ(s.PoolsOf(a).size(), 1u);
    EXPECT_EQ(s.PoolsOf(a)[0]->Count(), 0);
    EXPECT_EQ(s.SpawnedFishOf(a).size(), 3u);
    ASSERT_EQ(s.PoolsOf(b).size(), 2u);
    // Nothing was pulled for an area of zero fish, so both pools still hold the two made up front.
    EXPECT_EQ(s.PoolsOf(b)[0]->Count(), 2);
    EXPECT_EQ(s.PoolsOf(b)[1]->Count(), 2);
    EXPECT_TRUE(s.SpawnedFishOf(b).empty());
    for (const FishComponent* f : s.SpawnedFishOf(a)) {
        EXPECT_EQ(f->NeedLevel, 1);
        EXPECT_TRUE(f->transform().IsChildOf(a.center));
    }
}

TEST_F(FishScene, AMealIsReplacedTenSecondsLaterInEveryAreaOfItsLevel) {
    // The area that only gets replacements has looks of its own, two of them.
    const FishConfiguration b = Looks(0), c = Looks(0);
    FishSpawnConfiguration replacedOnly = Area(0, 1, {40, 0, 0});
    replacedOnly.fishConfigurations = {&b, &c};
    // Two areas share level 1, one starting with two fish and one with none, and the third has
    // level 2. A level 1 meal should therefore add a fish to the first two and leave the third at
    // two.
    FishSpawnerSystem& s = MakeSpawner({Area(2, 1, {0, 0, 0}), replacedOnly, Area(2, 2, {80, 0, 0})});
    const auto& first = s.fishSpawnConfigurations[0];
    const auto& sameLevel = s.fishSpawnConfigurations[1];
    const auto& otherLevel = s.fishSpawnConfigurations[2];
    Seconds(0.5f);

    FishComponent* eaten = s.SpawnedFishOf(first)[0];
    eaten->SetIsEating(true);
    // The eaten fish leaves the list as soon as it starts eating, not when its replacement comes.
    EXPECT_EQ(s.SpawnedFishOf(first).size(), 1u);

    Seconds(9.9f);
    EXPECT_EQ(s.SpawnedFishOf(first).size(), 1u);
    EXPECT_TRUE(s.SpawnedFishOf(sameLevel).empty());
    // With 0.02 s frames, 9.9 s stops just short of the delay and another 0.12 s brings the total
    // to 10.02 s, just past it.
    Seconds(0.12f);
    ASSERT_EQ(s.SpawnedFishOf(first).size(), 2u);
    ASSERT_EQ(s.SpawnedFishOf(sameLevel).size(), 1u);
    EXPECT_EQ(s.SpawnedFishOf(otherLevel).size(), 2u);
    const FishComponent* replacement = s.SpawnedFishOf(sameLevel)[0];
    EXPECT_TRUE(replacement->transform().IsChildOf(sameLevel.center));
    EXPECT_LE(std::fabs(replacement->transform().position().x - 40), 5.0f);

    // A second meal of the same fish (it is still eating) is no new meal.
    eaten->SetIsEating(true);
    // The wait is longer than the ten-second delay, so a refill wrongly started by the repeated
    // call would show up in both lists by now.
    Seconds(10.1f);
    EXPECT_EQ(s.SpawnedFishOf(first).size(), 2u);
    EXPECT_EQ(s.SpawnedFishOf(sameLevel).size(), 1u);

    // Each replacement draws its looks afresh from its own area's list, not the eaten fish's.
    std::set<const FishConfiguration*> drawn{replacement->Configuration()};
    // Six more meals give seven draws from two looks, enough under the fixed seed for both to turn
    // up. The looks have equal values, so the set tells them apart by address. Reading back()
    // relies on a replacement being added at the end of its area's list.
    for (int meal = 0; meal < 6; ++meal) {
        s.SpawnedFishOf(first).back()->SetIsEating(true);
        Seconds(10.1f);
        drawn.insert(s.SpawnedFishOf(sameLevel).back()->Configuration());
    }
    EXPECT_EQ(drawn, (std::set<const FishConfiguration*>{&b, &c}));
}

TEST_F(FishScene, ACaughtFishIsNotReplacedAndASoldOneIsCountedOnceWhenItSwimsAgain) {
    FishSpawnerSystem& s = MakeSpawner({Area(2, 1, {0, 0, 0})});  // both pre-filled fish are out
    auto& area = s.fishSpawnConfigurations[0];
    FishComponent* fish = s.SpawnedFishOf(area)[0];
    Seconds(1.0f);

    // Sold: back to the pool without a meal, so nothing refills the area; it stays listed.
    fish->ReturnToPool();
    Seconds(11.0f);
    EXPECT_EQ(SwimmingIn(s, area), 1);
    EXPECT_EQ(s.SpawnedFishOf(area).size(), 2u);

    // The next pull gives the same object back: still listed once, and one replacement per meal.
    s.SpawnFish(area);
    // Both pre-filled fish had been taken out, so the returned one was the only fish in the pool
    // and the pull had to reuse it.
    ASSERT_TRUE(fish->gameObject().activeSelf());
    EXPECT_EQ(s.SpawnedFishOf(area).size(), 2u);
    Seconds(1.0f);
    // A fish listed twice would leave an entry behind here, and one whose meal was counted twice
    // would bring two replacements. Either would make the list longer than two.
    fish->SetIsEating(true);
    Seconds(10.1f);
    EXPECT_EQ(s.SpawnedFishOf(area).size(), 2u);
    EXPECT_EQ(world.FindAll<FishComponent>().size(), 3u);  // the other, the eaten one, one replacement
}

TEST_F(FishScene, AnAreaWithoutTemplatesOrLooksStopsTheStartUp) {
    FishSpawnConfiguration noLooks = Area(1, 1, {0, 0, 0});
    noLooks.fishConfigurations.clear();
    FishSpawnConfiguration noTemplates = Area(1, 1, {0, 0, 0});
    noTemplates.fish.clear();
    // The broken area comes second, behind a sound one. The message must then name index 1,
    // counted from zero, and the absence of fish shows that the areas are checked before even the
    // sound one is filled.
    for (auto& bad : {noLooks, noTemplates}) {
        FishSpawnerSystem& s = world.CreateObject("Spawner").AddComponentWith<FishSpawnerSystem>(
            [&](FishSpawnerSystem& sp) { sp.fishSpawnConfigurations = {Area(1, 1, {}), bad}; });
        GivePlayerData(s, player);
        // The exception is caught by hand because its text is checked as well as its type.
        try {
            s.OnInit();
            ADD_FAILURE() << "OnInit accepted a broken area";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("spawn area 1"), std::string::npos) << e.what();
        }
        EXPECT_EQ(world.FindAll<FishComponent>().size(), 0u);
    }
}
