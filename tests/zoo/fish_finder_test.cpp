/*
 * Checks when the cat looks for fish and what its level label shows. Boarding reads the saved
 * level and starts the search, which first picks a fish 0.3 s later and hands it to the animal; a
 * land event ends it. A purchase refreshes the label at once but leaves the search level alone
 * until the next boarding. The last test follows the looking image through the same board and land
 * events.
 */
#include <optional>

#include "animal_scene.h"
#include "fishing/level_zoo_controller.h"
#include "platform/physics/layer_mask.h"
#include "platform/tween/tween.h"
#include "zoo/animal_trigger_listener.h"
#include "zoo/check_looking_animal.h"

using namespace zootest;

namespace {

/// The cat with its fish finder and level label; the saved cat's level is the fixture's choice.
struct FinderScene : AnimalScene {
    static constexpr float kRadius = 50.0f;  // every fish of these tests is in reach

    // Left empty so that nothing is built until Start has the cat level a test wants; call Start
    // before using the finder, the label or the animal.
    void SetUp() override {}
    void Start(int catLevel) {
        Random::InitState(7);
        // The cat's record has to stay first, because Cat() reads index 0.
        player->ZooConfigurations =
            std::vector<ZooConfigurationSave>{{ZooType::cat, catLevel}, {ZooType::dog, 0}, {ZooType::beaver, 0}};
        BuildAnimal();
        SceneObject& labelObject = world.CreateObject("Label", &body->transform());
        SceneObject& labelScale = world.CreateObject("Scale", &labelObject.transform());
        Text& text = world.CreateObject("Text", &labelScale.transform()).AddComponent<Text>();
        label = &labelObject.AddComponentWith<LevelZooController>([&](LevelZooController& l) {
            l.text = &text;
            l.objectList = &labelScale;
        });
        labelText = &text;
        finder = &body->gameObject().AddComponentWith<AnimalTriggerListener>([&](AnimalTriggerListener& f) {
            f.levelZooController = label;
            f.radius = kRadius;
            f.lookingTarget = &body->transform();
            f.animalStateMachineComponent = animal;
            f.layerMask = LayerMask::Bit(kFishLayer);
            f.zooType = ZooType::cat;
        });
        Frames(1);  // the finder's first frame
    }
    ZooConfigurationSave& Cat() { return (*player->ZooConfigurations)[0]; }
    // Raises the event alone; a test that wants a new level shown must write it to the record
    // first.
    static void Bought(ZooType type) {
        EventBusSystem::EventBus::RaiseEvent<IBuyZoo>([type](IBuyZoo& s) { s.UpdateZoo(type); });
    }

    AnimalTriggerListener* finder = nullptr;
    LevelZooController* label = nullptr;
    Text* labelText = nullptr;
};

}  // namespace

TEST_F(FinderScene, AnAnimalNotBoughtHidesItsLabelAndNeverSearches) {
    Start(0);
    FishComponent& fish = Fish({0, 0, 4});
    Seconds(1.0f);
    EXPECT_TRUE(label->isHide);
    RaiseBoard();
    Seconds(1.0f);
    EXPECT_FALSE(fish.IsEating());
    EXPECT_EQ(finder->level, 0);
}

TEST_F(FinderScene, TheLabelFirstShowsTheSavedLevelOneSecondIn) {
    Start(2);  // the finder's first frame has run
    // Start already ran one 0.02 s frame, so the two waits stop at about 0.92 s and 1.04 s, on
    // either side of the one second mark.
    Seconds(0.9f);
    EXPECT_FALSE(label->isShow);
    EXPECT_EQ(labelText->text, "");
    Seconds(0.12f);
    EXPECT_TRUE(label->isShow);
    EXPECT_EQ(labelText->text, "2");
}

TEST_F(FinderScene, TheFirstSearchComesPointThreeSecondsAfterBoarding) {
    Start(1);
    FishComponent& fish = Fish({0, 0, 4});
    LetFishGrow();
    EXPECT_TRUE(label->isShow);
    EXPECT_EQ(labelText->text, "1");

    RaiseBoard();
    EXPECT_EQ(finder->level, 1);
    // The checks stop one frame before and one frame after 0.3 s, so rounding on the exact frame
    // cannot decide the result.
    Frames(14);  // 0.28 s
    EXPECT_FALSE(fish.IsEating());
    Frames(2);  // 0.32 s
    EXPECT_TRUE(fish.IsEating());
    EXPECT_EQ(animal->eatFish()->fishComponent, &fish);
}

TEST_F(FinderScene, OnlyFreeFishOfTheLevelReadAtBoardingAreHanded) {
    Start(1);
    // Each fish is ruled out for its own reason: the first is above level 1, the second is on the
    // stack, the third is already being eaten.
    FishComponent& bigger = Fish({0, 0, 4}, 2);
    FishComponent& stacked = Fish({1, 0, 4}, 1);
    FishComponent& eaten = Fish({-1, 0, 4}, 1);
    LetFishGrow();
    stack->TryToAttackStackableObject(*stacked.StackableItem());
    eaten.SetIsEating(true);

    RaiseBoard();
    Cat().level = 2;  // bought meanwhile: counts from the next boarding
    Seconds(1.0f);
    EXPECT_FALSE(bigger.IsEating());
    // Walking into the water takes at least 1.2 s, so after 1 s an animal without a target is
    // still in this state. Being handed a fish would have moved it to the hunt, which also covers
    // the two fish whose flags are not checked.
    EXPECT_EQ(Current(), animal->ToWater());

    RaiseLand();
    RaiseBoard();
    EXPECT_EQ(finder->level, 2);
    Seconds(0.32f);
    EXPECT_TRUE(bigger.IsEating());
    EXPECT_EQ(animal->eatFish()->fishComponent, &bigger);
}

TEST_F(FinderScene, ALandEventStopsTheSearch) {
    Start(1);
    FishComponent& fish = Fish({0, 0, 4});
    LetFishGrow();
    RaiseBoard();
    // This is 0.2 s, so the land event arrives before the first search is due.
    Frames(10);
    RaiseLand();
    Seconds(1.0f);
    EXPECT_FALSE(fish.IsEating());
}

TEST_F(FinderScene, ABuyOnLandShowsTheNewLevelAtOnceWithAShakeAndABurst) {
    Start(0);
    Seconds(1.0f);
    ASSERT_TRUE(label->isHide);
    const Vector3 scale = finder->transform().localScale();

    Bought(ZooType::dog);  // another animal: nothing
    EXPECT_TRUE(label->isHide);
    EXPECT_TRUE(effects->requests.empty());

    Cat().level = 1;
    Bought(ZooType::cat);
    EXPECT_TRUE(label->isShow);
    EXPECT_EQ(labelText->text, "1");
    ASSERT_EQ(effects->requests.size(), 1u);
    EXPECT_EQ(effects->requests[0].type, EffectType::EnemyLevelUp);
    EXPECT_EQ(effects->requests[0].at, &finder->transform());
    EXPECT_FALSE(effects->requests[0].inWater);
    EXPECT_EQ(finder->level, 0);  // the search reads it at the next boarding
    // 0.1 s falls within the shake; 0.4 s later the scale must be back where it began.
    Frames(5);
    EXPECT_NE(finder->transform().localScale(), scale);
    Seconds(0.4f);
    EXPECT_TRUE(Near(finder->transform().localScale(), scale));
}

TEST_F(FinderScene, TheLookingImageShowsFaintlyOnlyAboard) {
    Start(1);
    Image& image = world.CreateObject("LookingImage").AddComponent<Image>();
    world.CreateObject("Check").AddComponentWith<CheckLookingAnimal>([&](CheckLookingAnimal& c) { c.image = &image; });
    // The alpha is read 0.3 s after each change, which pins the value it settles at and not how
    // quickly it gets there.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
    RaiseBoard();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(image.alpha(), 0.3f);
    RaiseLand();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
}
