/*
 * Checks how the zoo's set-up system turns saved animal levels into a scene: which animals are
 * enabled, which level objects show, and when the first launch is saved and reported. Every test
 * begins with Start, which places the save in the player's data and builds the scene from it, then
 * reads objects back, in some cases after moving time on. A purchase event carries only the
 * animal's type, so the new level must already be in the record when the event is raised. Saves
 * are logged by the fixture together with the number of analytics events so far, which makes order
 * testable.
 */
#include <optional>

#include "animal_scene.h"
#include "platform/tween/tween.h"
#include "zoo/zoo_initializator.h"
#include "platform/services/services.h"

using namespace zootest;

namespace {

/// Three animals with their level objects, and the zoo's set-up system. The cat wears a collar at
/// level 1, a hat at level 2 and a bow at both; the dog has one object per level 1 to 3; the
/// beaver a tail at level 1. Every level object starts hidden except the dog's level-3 one.
struct ZooStateScene : progresstest::ProgressScene {
    // The player's data is filled before Build because the set-up reads it while the scene comes
    // up; tests check the result straight after this call. A missing list and an empty one are
    // different inputs here. Passing true for firstLaunchDone means the launch was reported in an
    // earlier run, which is how isFirstLaunch is used.
    void Start(std::optional<std::vector<ZooConfigurationSave>> saved, bool firstLaunchDone = false) {
        player->ZooConfigurations = std::move(saved);
        player->isFirstLaunch = firstLaunchDone;
        Build([&](SceneObject& game) {
            SceneObject& stackObject = world.CreateObject("Stack");
            StackComponent& stack = stackObject.AddComponent<StackComponent>();
            stack.size = {2, 2, 2};
            AnimalPoints points;
            points.player = &world.CreateObject("PlayerPoint").transform();
            points.swim = &world.CreateObject("Swim").transform();
            points.edge = &world.CreateObject("Edge").transform();
            points.water = &world.CreateObject("Water").transform();
            points.land = &world.CreateObject("Land").transform();
            cat = MakeAnimal(world, "Cat", conf, stack, points).animal;
            dog = MakeAnimal(world, "Dog", conf, stack, points).animal;
            beaver = MakeAnimal(world, "Beaver", conf, stack, points).animal;
            collar = &LevelObject(*cat, "Collar", false);
            hat = &LevelObject(*cat, "Hat", false);
            bow = &LevelObject(*cat, "Bow", false);
            // Index i holds the object for level i + 1. Only the last starts active, so a test can
            // tell an object the set-up hid from one it never touched.
            for (int i = 0; i < 3; ++i) dogObjects[i] = &LevelObject(*dog, "DogLevel" + std::to_string(i + 1), i == 2);
            tail = &LevelObject(*beaver, "Tail", false);

            // Comes after the animals and their objects because the configuration stores pointers
            // to them. The bow is listed under both cat levels, which makes it the shared object
            // in the upgrade test.
            zoo = &world.CreateObject("Zoo", &game.transform()).AddComponentWith<ZooInitializator>([&](ZooInitializator& z) {
                z.zooConfigurations = {
                    {ZooType::cat, cat, {{{collar, bow}, 1}, {{hat, bow}, 2}}},
                    {ZooType::dog, dog, {{{dogObjects[0]}, 1}, {{dogObjects[1]}, 2}, {{dogObjects[2]}, 3}}},
                    {ZooType::beaver, beaver, {{{tail}, 1}}},
                };
            });
        });
        bootstrap = Tolvar::Bootstrap::Instance();
        // Attached after Build, so saves raised earlier are not in the list.
        bootstrap->SaveEvent.Add([this] {
            saves.push_back({world.time(), player->isFirstLaunch, analytics.events.size()});
        });
    }

    // The scale is 2 rather than 1 so that growing back to the object's own size can be told from
    // growing to a plain unit scale.
    SceneObject& LevelObject(AnimalStateMachineComponent& animal, const std::string& name, bool active) {
        SceneObject& o = world.CreateObject(name, &animal.transform());
        o.transform().SetLocalScale({2, 2, 2});
        o.SetActive(active);
        return o;
    }
    static void Bought(ZooType type) {
        EventBusSystem::EventBus::RaiseEvent<IBuyZoo>([type](IBuyZoo& s) { s.UpdateZoo(type); });
    }
    // Returns a reference into the player's own list, so a level set through it is what the zoo
    // reads next. The list must exist; a type without a record throws.
    ZooConfigurationSave& Record(ZooType type) {
        for (ZooConfigurationSave& r : *player->ZooConfigurations)
            if (r.zooType == type) return r;
        throw std::logic_error("no record");
    }
    static bool Grown(const SceneObject& o) { return o.transform().localScale() == Vector3(2, 2, 2); }

    struct Save {
        double time;
        bool flagSet;
        size_t eventsBefore;
    };

    MemoryAnalytics& analytics = world.services().defaults.analytics;
    MemoryHaptics& haptics = world.services().defaults.haptics;
    AnimalConfiguration conf;
    Tolvar::Bootstrap* bootstrap = nullptr;
    ZooInitializator* zoo = nullptr;
    AnimalStateMachineComponent* cat = nullptr;
    AnimalStateMachineComponent* dog = nullptr;
    AnimalStateMachineComponent* beaver = nullptr;
    SceneObject* collar = nullptr;
    SceneObject* hat = nullptr;
    SceneObject* bow = nullptr;
    SceneObject* dogObjects[3] = {};
    SceneObject* tail = nullptr;
    std::vector<Save> saves;
};

}  // namespace

TEST_F(ZooStateScene, ANewPlayerGetsCatDogAndBeaverAllUnbought) {
    Start(std::nullopt);
    const std::vector<ZooConfigurationSave> expected{{ZooType::cat, 0}, {ZooType::dog, 0}, {ZooType::beaver, 0}};
    ASSERT_TRUE(player->ZooConfigurations);
    EXPECT_EQ(*player->ZooConfigurations, expected);
    EXPECT_FALSE(cat->enabled());
    EXPECT_FALSE(dog->enabled());
    EXPECT_FALSE(beaver->enabled());
    EXPECT_FALSE(collar->activeSelf());
    EXPECT_FALSE(dogObjects[0]->activeSelf());
    EXPECT_TRUE(dogObjects[2]->activeSelf());  // a level-0 animal's objects stay as the scene has them
    EXPECT_TRUE(saves.empty());                 // stored with the next save, not now
}

// Nothing in the game buys before the records exist, but a purchase heard then leaves the scene as
// it is instead of reading records that are not there.
TEST_F(ZooStateScene, APurchaseHeardWithoutRecordsChangesNothing) {
    // The cat starts bought, so its enabled state and visible collar would reveal a change once
    // the records are gone.
    Start(std::vector<ZooConfigurationSave>{{ZooType::cat, 1}, {ZooType::dog, 0}, {ZooType::beaver, 0}});
    player->ZooConfigurations.reset();
    Bought(ZooType::cat);
    EXPECT_TRUE(cat->enabled());
    EXPECT_TRUE(collar->activeSelf());
    EXPECT_FALSE(player->ZooConfigurations.has_value());
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 0);
}

TEST_F(ZooStateScene, AnEmptySavedListIsReplacedLikeAMissingOne) {
    Start(std::vector<ZooConfigurationSave>{});
    const std::vector<ZooConfigurationSave> expected{{ZooType::cat, 0}, {ZooType::dog, 0}, {ZooType::beaver, 0}};
    EXPECT_EQ(*player->ZooConfigurations, expected);
}

TEST_F(ZooStateScene, TheFirstLaunchIsReportedOnceFiveSecondsInAfterASave) {
    Start(std::nullopt);
    // The two waits bracket the five-second mark: nothing at 4.9 seconds, one save and one event
    // by 5.1.
    Seconds(4.9f);
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(analytics.events.empty());
    Seconds(0.2f);
    ASSERT_EQ(saves.size(), 1u);
    // The flag is already set when the save is raised, so the stored data carries it and the next
    // run stays silent.
    EXPECT_TRUE(saves[0].flagSet);
    EXPECT_EQ(saves[0].eventsBefore, 0u);  // saved first, then reported
    EXPECT_TRUE(player->isFirstLaunch);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0], (DesignEvent{"first_game_launch", 0.0f}));
    Seconds(10.0f);
    EXPECT_EQ(analytics.events.size(), 1u);
}

TEST_F(ZooStateScene, ALaterRunDoesNotReportTheFirstLaunchAgain) {
    Start(std::vector<ZooConfigurationSave>{{ZooType::cat, 1}, {ZooType::dog, 0}, {ZooType::beaver, 0}}, true);
    // Six seconds is past the point where a first run would have reported.
    Seconds(6.0f);
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(ZooStateScene, ASavedDogAtLevelTwoWearsItsLevelTwoObjects) {
    Start(std::vector<ZooConfigurationSave>{{ZooType::cat, 0}, {ZooType::dog, 2}, {ZooType::beaver, 0}});
    EXPECT_TRUE(dog->enabled());
    EXPECT_FALSE(cat->enabled());
    EXPECT_FALSE(dogObjects[0]->activeSelf());
    EXPECT_TRUE(dogObjects[1]->activeSelf());
    // This object began active, so here the set-up had to hide it: level 2 shows its own entry
    // alone, not those of other levels.
    EXPECT_FALSE(dogObjects[2]->activeSelf());
    EXPECT_FALSE(Grown(*dogObjects[1]));  // growing in, for a whole second
    Seconds(0.9f);
    EXPECT_LT(dogObjects[1]->transform().localScale().x, 2.0f);
    Seconds(0.1f);
    EXPECT_TRUE(Grown(*dogObjects[1]));
}

TEST_F(ZooStateScene, AnUpgradeKeepsSharedObjectsAndGrowsInOnlyTheNewOnes) {
    Start(std::vector<ZooConfigurationSave>{{ZooType::cat, 1}, {ZooType::dog, 0}, {ZooType::beaver, 0}});
    EXPECT_TRUE(cat->enabled());
    EXPECT_TRUE(collar->activeSelf());
    EXPECT_TRUE(bow->activeSelf());
    EXPECT_FALSE(hat->activeSelf());
    // Lets the level-1 growth finish first. Otherwise a bow still growing could not be told from
    // one restarted by the upgrade.
    Seconds(1.0f);
    ASSERT_TRUE(Grown(*collar));
    ASSERT_TRUE(Grown(*bow));

    // The record changes before the event, as the handler takes the level from it. Going from
    // level 1 to 2 swaps collar and bow for hat and bow: the collar goes, the bow stays, the hat
    // is new.
    Record(ZooType::cat).level = 2;
    Bought(ZooType::cat);
    EXPECT_FALSE(collar->activeSelf());
    EXPECT_TRUE(bow->activeSelf());
    EXPECT_TRUE(Grown(*bow));
    // Full size alone would not rule out a tween that has only just begun, so its absence is
    // checked as well.
    EXPECT_FALSE(Tween::IsTweening(&bow->transform()));
    EXPECT_TRUE(hat->activeSelf());
    // No frame has run since the event, so the hat must be set to zero scale at once rather than
    // flash at full size.
    EXPECT_EQ(hat->transform().localScale(), Vector3::zero());
    Seconds(1.0f);
    EXPECT_TRUE(Grown(*hat));
    EXPECT_TRUE(Grown(*bow));
}
