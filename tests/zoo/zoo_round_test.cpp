// A new player's first round with the zoo, in a small harbour built in code: the progress saved in
// the (in-memory) stored settings, the zoo's set-up, the fish spawner, a cat with its pad, finder
// and eating display, the boat's stack and the effect spawner.
#include <algorithm>

#include "animal_scene.h"
#include "feedback/effect_spawner.h"
#include "feedback/vibration_system.h"
#include "fishing/boat_stack.h"
#include "fishing/fish_spawner_system.h"
#include "fishing/level_zoo_controller.h"
#include "framework/framework_fixture.h"
#include "framework/save/player_data_installer.h"
#include "framework/save/save_extension.h"
#include "platform/physics/layer_mask.h"
#include "zones/trigger_zone.h"
#include "zoo/animal_trigger_listener.h"
#include "zoo/trigger_buy_animal.h"
#include "zoo/zoo_initializator.h"
#include "platform/services/services.h"
#include "support/walker.h"

using namespace zootest;

namespace {

// The cat's route runs along z: land at 2, edge at 5, water at 8, fish around 13, swim point at 17
// and boat at 20. The pad lies off to the side at x -6, so standing beside the cat never touches
// it.
constexpr Vector3 kOnThePad{-6, 0, 0};
constexpr Vector3 kBesideTheCat{1, 0, 0};
constexpr Vector3 kBoat{0, 0, 20};
constexpr Vector3 kFishArea{0, 0, 13};

Prefab FishWithBar() {
    Prefab fish = fishtest::FishTemplate("Fish", 2.0f);
    // Copies the template's build step before replacing it. The new step calls the copy, which it
    // owns, so it neither calls itself nor depends on the local prefab after the return.
    const auto build = fish.build;
    fish.build = [build](SceneObject& root) {
        build(root);
        World& w = root.world();
        SceneObject& bar = w.CreateObject("Bar", &root.transform());
        Image& fill = w.CreateObject("BarFill", &bar.transform()).AddComponent<Image>();
        // The template's step must have run by now, since the fish component it adds is used here
        // without a null check.
        root.GetComponent<FishComponent>()->fishBar = &bar.AddComponentWith<FishBar>([&](FishBar& b) {
            b.image = &fill;
            b.objects = {&fill};
        });
    };
    return fish;
}

Prefab EffectTemplate(const char* name) {
    return {name, [](SceneObject& root) { root.AddComponent<TemporaryMonoPooled>().SetTimer(1.0f); }};
}

struct ZooRound : fwtest::FrameworkTest {
    void SetUp() override {
        FrameworkTest::SetUp();
        // A fixed seed makes random draws repeat from run to run, which keeps the limit on the
        // hunt's length meaningful.
        Random::InitState(3);
        Build([&] {
            AddFramework();
            SceneObject& game = Declare(Tolvar::GameStateID::Game, "Game");
            // Added before the cat exists, so its configuration is filled in further down, still
            // inside this build callback.
            zoo = &AddSystem<ZooInitializator>("Zoo", game);
            AddSystem<VibrationSystem>("Vibration", game);
            FishSpawnerSystem& spawner = AddSystem<FishSpawnerSystem>("Fish", game);
            FishSpawnConfiguration area;
            area.amountFish = 6;
            area.fishLevel = 1;
            area.center = &world.CreateObject("FishArea").transform();
            area.center->SetPosition(kFishArea);
            area.radius = 6.0f;
            area.radius2 = 4.0f;
            area.fish = {FishWithBar()};
            // Points at a fixture member, which lives as long as the test does.
            area.fishConfigurations = {&looks};
            spawner.fishSpawnConfigurations = {area};

            SceneObject& waterSurface = world.CreateObject("Water");
            world.CreateObject("Effects").AddComponentWith<EffectSpawner>([&](EffectSpawner& s) {
                s.water = &waterSurface.transform();
                s.effectConfigurations = {{EffectTemplate("Splash"), EffectType::EnemyToWater},
                                          {EffectTemplate("LevelUp"), EffectType::EnemyLevelUp}};
            });

            playerObject = &testsupport::AddWalker(world, "Player", "Player", kBesideTheCat);

            SceneObject& hull = world.CreateObject("Boat");
            hull.transform().SetPosition(kBoat);
            boat = &hull.AddComponentWith<BoatStack>([](BoatStack& b) {
                b.size = {3, 3, 3};
                // The starting capacity; the test expects the purchase to raise it from 4 to 6.
                b.maxElement = 4;
                b.intervals = {0.5f, 0.5f, 0.5f};
            });

            AnimalPoints points;
            // This is the walker's own transform, so the cat's view of the player follows each
            // SetPosition in the test.
            points.player = playerObject;
            points.swim = &world.CreateObject("SwimPoint", &hull.transform()).transform();
            // Local to the hull at z 20, which puts the swim point at z 17, on the side facing the
            // shore, and keeps it with the boat if the boat moves.
            points.swim->SetLocalPosition({0, 0, -3});
            points.edge = &world.CreateObject("Edge").transform();
            points.edge->SetPosition({0, 0, 5});
            points.water = &world.CreateObject("WaterPoint").transform();
            points.water->SetPosition({0, 0, 8});
            points.land = &world.CreateObject("Land").transform();
            points.land->SetPosition({0, 0, 2});
            AnimalParts cat = MakeAnimal(world, "Cat", conf, *boat, points);
            animal = cat.animal;
            SceneObject& collar = world.CreateObject("Collar", &animal->transform());
            // Hidden at first like the other level objects, since the cat starts unbought.
            collar.SetActive(false);

            SceneObject& labelObject = world.CreateObject("Label", &animal->transform());
            SceneObject& labelScale = world.CreateObject("Scale", &labelObject.transform());
            Text& labelText = world.CreateObject("Text", &labelScale.transform()).AddComponent<Text>();
            LevelZooController& label = labelObject.AddComponentWith<LevelZooController>([&](LevelZooController& l) {
                l.text = &labelText;
                l.objectList = &labelScale;
            });
            animal->gameObject().AddComponentWith<AnimalTriggerListener>([&](AnimalTriggerListener& f) {
                f.levelZooController = &label;
                f.radius = 8.0f;
                f.lookingTarget = &animal->transform();
                f.animalStateMachineComponent = animal;
                // Accepts every layer, so finding the player does not depend on the layer the
                // walker was put on.
                f.layerMask = LayerMask::kEverything;
                f.zooType = ZooType::cat;
            });
            // Only the cat is configured, yet a new player still gets records for all three
            // animals. The set-up therefore has to cope with records that have no animal in the
            // scene.
            zoo->zooConfigurations = {{ZooType::cat, animal, {{{&collar}, 1}}}};

            SceneObject& padRoot = world.CreateObject("CatPad");
            padRoot.transform().SetPosition(kOnThePad);
            // Two units wide around x -6, so it covers x from -7 to -5. The walker's place on the
            // pad is its centre, and the place beside the cat at x 1 is well outside.
            padRoot.AddComponentWith<BoxCollider>([](BoxCollider& c) { c.size = {2, 2, 2}; });
            TriggerZone& zone = padRoot.AddComponent<TriggerZone>();
            SceneObject& sign = world.CreateObject("Sign", &padRoot.transform());
            sign.AddComponentWith<TriggerBuyAnimal>([&](TriggerBuyAnimal& t) {
                t.textUpdate = &world.CreateObject("Caption", &sign.transform()).AddComponent<Text>();
                t.triggerZone = &zone;
                // One price for each level up to maxLevel. The first purchase leaves the player
                // with no money, so the second price cannot be met in this test.
                t.prices = {25, 100};
                t.price = &world.CreateObject("Price", &sign.transform()).AddComponent<Text>();
                t.maxLevel = 2;
                t.zooType = ZooType::cat;
            });
        }, 2);
    }

    Tolvar::PlayerData& Progress() const { return *bootstrap->PlayerData(); }
    // Reads a separate copy back from the stored settings. Comparing it with Progress() shows that
    // a change was written out and not merely held in memory.
    Tolvar::PlayerData Saved() const {
        return Tolvar::SaveExtension::Load(Tolvar::PlayerDataInstaller::saveKey, Tolvar::PlayerData());
    }

    MemoryHaptics& haptics = world.services().defaults.haptics;
    MemoryAnalytics& analytics = world.services().defaults.analytics;
    AnimalConfiguration conf;
    FishConfiguration looks = fishtest::Looks(0, 0.5f, 2.0f);
    ZooInitializator* zoo = nullptr;
    AnimalStateMachineComponent* animal = nullptr;
    BoatStack* boat = nullptr;
    Transform* playerObject = nullptr;
};

}  // namespace

TEST_F(ZooRound, ANewPlayerBuysTheCatWhichThenFishesForTheBoat) {
    ASSERT_TRUE(Progress().ZooConfigurations);
    EXPECT_EQ(Progress().ZooConfigurations->size(), 3u);
    EXPECT_FALSE(animal->enabled());
    // Two seconds away from the pad act as the control: the capacity must not change without a
    // purchase.
    Seconds(2.0f);
    EXPECT_EQ(boat->maxElement, 4);

    // Standing on the pad for a second buys the cat with the starting money.
    playerObject->SetPosition(kOnThePad);
    // A little over the one second the purchase takes.
    Seconds(1.1f);
    // The cat is the first record in a new player's list, hence index 0.
    EXPECT_EQ((*Progress().ZooConfigurations)[0], (ZooConfigurationSave{ZooType::cat, 1}));
    EXPECT_EQ(Progress().Money, 0);
    EXPECT_TRUE(animal->enabled());
    EXPECT_EQ(boat->maxElement, 6);
    EXPECT_EQ(haptics.played(), 1);
    ASSERT_FALSE(analytics.events.empty());
    // The purchase comes first because only about 3.1 seconds have passed, and the first-launch
    // event is due at five.
    EXPECT_EQ(analytics.events[0].name, "buy_cat");
    const Tolvar::PlayerData saved = Saved();
    ASSERT_TRUE(saved.ZooConfigurations);
    EXPECT_EQ(*saved.ZooConfigurations, *Progress().ZooConfigurations);
    EXPECT_EQ(saved.Money, 0);

    // Back beside the cat, then aboard: the cat swims out and brings a fish to the boat.
    playerObject->SetPosition(kBesideTheCat);
    Seconds(3.0f);
    RaiseBoard();
    // The states are sampled every frame because they are passed through on the way; by the time
    // the fish is aboard the cat may have left both.
    bool swam = false;
    bool hunted = false;
    int frames = 0;
    // The frame cap ends the loop if no fish arrives, and the size check below then fails instead
    // of the test hanging.
    while (boat->attachedObject.empty() && frames < 1500) {
        Frames(1);
        ++frames;
        // Once true, the flag stays true, so a single frame in the state is enough.
        swam = swam || animal->Machine()->CurrentState() == animal->WaterWalk();
        hunted = hunted || animal->Machine()->CurrentState() == animal->eatFish();
    }
    EXPECT_TRUE(swam);
    EXPECT_TRUE(hunted);
    // Must be an assertion that stops the test, as the next line reads element 0.
    ASSERT_EQ(boat->attachedObject.size(), 1u);
    // The stack holds its elements through a more general type, so the fish is looked up on the
    // element's game object; the result is null if something else was delivered.
    FishComponent* delivered = boat->attachedObject[0]->Transform().gameObject().GetComponent<FishComponent>();
    ASSERT_NE(delivered, nullptr);
    EXPECT_TRUE(delivered->IsEating());
    // The count runs from the start of the test, so the meal adds exactly one to the purchase's.
    EXPECT_EQ(haptics.played(), 2);  // the purchase and the meal
    // Limits the trip in game time, counted from boarding, not from the start of the test.
    EXPECT_LT(frames * kFrame, 20.0f);
}
