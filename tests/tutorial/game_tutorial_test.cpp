/*
 * Plays the game's tutorial through a simulated world and checks what comes out of it: where the
 * quest pointer aims, which step runs, which analytics events are sent and what is stored. Launch
 * builds a fresh world around settings and analytics that outlive it, so a second Launch acts as a
 * restart. A test then moves the player, raises a purchase on the event bus or puts a fish in the
 * stack. A purchase takes effect inside the call, while a move or a catch is noticed by a step in
 * a later frame. The last test needs no world and checks the registry that makes steps from names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/fish_shop_component.h"
#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "events/subscribes.h"
#include "fishing/stack_component.h"
#include "fishing/stackable_item.h"
#include "framework/bootstrap.h"
#include "framework/game_state_component.h"
#include "framework/game_state_installer.h"
#include "framework/injections_installer.h"
#include "framework/save/player_data.h"
#include "framework/save/player_data_installer.h"
#include "framework/type_name.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "platform/storage/memory_stored_settings.h"
#include "tutorial/engine/tutorial_system.h"
#include "tutorial/steps/buy_animal_state_configuration.h"
#include "tutorial/steps/game_tutorial_steps.h"
#include "zones/window_quest_pointer.h"
#include "support/frames.h"

namespace {

using Snippets::Tutorial::TutorialNode;
using Snippets::Tutorial::TutorialSystem;

// Stands in for the fish: toggles its tutorial marker at every hint, as a fish does.
class FishMarker final : public Component, public EventBusSystem::Subscribes<IFishTutorial> {
public:
    // Holds the parity of the hints received: true after one, false after two, so false alone does
    // not tell two hints from none.
    bool shown = false;
    // Paired with OnDisable, so that the bus, which lives outside any one world, calls this marker
    // only while it is enabled.
    void OnEnable() override { EventBusSystem::EventBus::Subscribe(this); }
    void OnDisable() override { EventBusSystem::EventBus::Unsubscribe(this); }
    void ShowFish() override { shown = !shown; }
};

// The game's tutorial in a small harbour: the framework, the quest pointer, the tutorial's places,
// the fish stack, a fish's marker and the fish shop. Each Launch is a new run of the game over the same saved
// settings. Frames are 1/20 s.
struct GameTutorialTest : ::testing::Test, testsupport::Stepping {
    static constexpr float kDt = 0.05f;
    // The places lie further apart than the 2 units within which a move step counts as arrived, so
    // reaching one never finishes the step for another. The closest pair, shore and landing, are
    // sqrt(25 + 4), about 5.4 units, apart.
    static constexpr Vector3 kStart{0, 0, 0};
    static constexpr Vector3 kPad{-10, 0, 0};
    static constexpr Vector3 kWater{0, 0, 20};
    static constexpr Vector3 kLanding{5, 0, 18};
    static constexpr Vector3 kShop{20, 0, 0};

    // The base gets only the frame length, as no world exists until Launch names one with
    // UseWorld; stepping before that would go through a null pointer. The body runs after the
    // members are made, so the address of settings can be handed out here.
    GameTutorialTest() : Stepping(kDt) { between.services().storedSettings = &settings; }

    // Kept across launches, as a phone keeps them: every launched world speaks to these.
    MemoryStoredSettings settings;
    // Like settings, declared before the worlds and so destroyed after them: members go in reverse
    // order, and the launched world holds pointers to both.
    MemoryAnalytics analytics;
    World between;  // current between launches, for the checks on the store
    ScopedLogCapture log;
    // Owns the nodes, to which the tutorial component holds bare pointers. Declared before world,
    // so that at the end of a test the world goes first.
    std::vector<std::unique_ptr<TutorialNode>> nodes;
    std::unique_ptr<World> world;
    // This pointer and those below lead into the current world. Each Launch destroys what they
    // pointed to and sets them anew, so a test must not keep a copy across launches.
    TutorialSystem* tutorial = nullptr;
    WindowQuestPointer* quest = nullptr;
    BuyAnimalStateConfiguration* places = nullptr;
    StackComponent* fishStack = nullptr;
    FishShopComponent* shop = nullptr;
    FishMarker* marker = nullptr;
    Transform* player = nullptr;

    /// The six steps in the game's order, in two nodes.
    static std::vector<std::vector<const char*>> GameOrder() {
        return {{"BuyAnimalState", "MoveToWaterTutor", "FishTutop"},
                {"MoveToWalkTutor", "MoveToShopTutor", "UpgradeAnimalState"}};
    }

    // Starts one run of the game: a node for each inner list of step names, a world with all its
    // objects, and one frame, in which the first step of the first unfinished node begins. Nodes
    // are named by position, Node0, Node1 and so on, and the stored progress lists those names, so
    // a relaunch should use the same shape to resume properly. With framework false no Bootstrap
    // is made, and Player() must not be called.
    void Launch(const std::vector<std::vector<const char*>>& shape, Vector3 playerAt = kStart, bool framework = true) {
        // The old world goes before the nodes, because its tutorial component points at them and
        // would otherwise be torn down with dangling pointers.
        world.reset();
        nodes.clear();
        for (size_t n = 0; n < shape.size(); ++n) {
            auto node = std::make_unique<TutorialNode>();
            node->name = "Node" + std::to_string(n);
            // Create gives null for a name the registry lacks, and that null would end up in the
            // node, so the names must match the registered ones exactly.
            for (const char* step : shape[n]) node->steps.push_back(GameTutorialSteps().Create(step));
            nodes.push_back(std::move(node));
        }
        world = std::make_unique<World>();
        // Until this call the stepping base still points to the world destroyed above, so it has
        // to come before any frame.
        UseWorld(*world);
        // Set before any object is made, so that the components find the shared store and
        // analytics from the start.
        world->services().storedSettings = &settings;
        world->services().analytics = &analytics;
        world->Batch([&] {
            if (framework) {
                SceneObject& root = world->CreateObject("Bootstrap");
                root.AddComponent<Tolvar::Bootstrap>();
                root.AddComponent<Tolvar::GameStateInstaller>();
                root.AddComponent<Tolvar::PlayerDataInstaller>();
                root.AddComponent<Tolvar::InjectionsInstaller>();
                world->CreateObject("Game").AddComponentWith<Tolvar::GameStateComponent>(
                    [](Tolvar::GameStateComponent& c) { c.id = Tolvar::GameStateID::Game; });
            }

            // The player and the fish stack are made before the places and the quest pointer,
            // whose setup copies these pointers. Moved below them, they would hand over null or,
            // on a relaunch, an object of the destroyed world.
            player = &world->CreateObject("Player").transform();
            player->SetPosition(playerAt);
            auto place = [&](const char* name, Vector3 at) {
                Transform& t = world->CreateObject(name).transform();
                t.SetPosition(at);
                return &t;
            };
            fishStack = &world->CreateObject("Boat").AddComponentWith<StackComponent>([](StackComponent& s) {
                s.size = {2, 2, 2};
                s.intervals = {0.5f, 0.5f, 0.5f};
            });
            places = &world->CreateObject("Tutorial Places").AddComponentWith<BuyAnimalStateConfiguration>(
                [&](BuyAnimalStateConfiguration& c) {
                    c.positionDrade = place("Cat Pad", kPad);
                    c.positionToWater = place("Shore Pad", kWater);
                    c.positionToWalk = place("Landing Pad", kLanding);
                    c.positionToShop = place("Shop", kShop);
                    c.player = player;
                    c.fishStack = fishStack;
                });
            shop = &world->CreateObject("Fish Shop").AddComponent<FishShopComponent>();
            marker = &world->CreateObject("Fish").AddComponent<FishMarker>();

            SceneObject& pointer = world->CreateObject("Quest Pointer");
            Transform& arrow = world->CreateObject("Arrow", &pointer.transform()).transform();
            quest = &pointer.AddComponentWith<WindowQuestPointer>([&](WindowQuestPointer& q) {
                q.tutorialWorkPointer = &arrow;
                q.playerTransform = player;
            });

            // The system gets the nodes in launch order but does not own them, so the vector's
            // nodes must stay alive as long as this world.
            tutorial = &world->CreateObject("Tutorial").AddComponentWith<TutorialSystem>([&](TutorialSystem& t) {
                for (auto& n : nodes) t.nodes.push_back(n.get());
            });
        });
        Frames(1);
    }

    // Raises the purchase straight on the bus, with no pad or money involved. Subscribers run
    // inside the call, so a test can check the effect without running a frame.
    static void BuyAnAnimal() {
        EventBusSystem::EventBus::RaiseEvent<IBuyZoo>([](IBuyZoo& s) { s.UpdateZoo(ZooType::cat); });
    }
    // Puts the player there in one jump and runs the frame in which a move step measures the
    // distance. One call finishes one step at most: a step begun by another's finish gets its
    // first update in the next frame.
    void WalkTo(Vector3 at) {
        player->SetPosition(at);
        Frames(1);
    }
    // Hands a new fish directly to the stack, whatever step is running, and lets 25 frames, 1.25
    // s, pass. The result of the attempt is not checked here; a fish that was refused would show
    // only in the checks that follow.
    void CatchAFish() {
        StackableItem& fish = world->CreateObject("Fish").AddComponent<StackableItem>();
        fishStack->TryToAttackStackableObject(fish);
        Frames(25);  // it lands
    }
    /// The class of the running step, "none" when none runs.
    std::string CurrentStep() const {
        // Checked first, since node and stepIndex name a running step only while this flag is set.
        if (!tutorial->shouldUpdate) return "none";
        const auto& step = *tutorial->node->Steps()[static_cast<size_t>(tutorial->stepIndex)];
        // typeid of a reference to a polymorphic object gives its real class, so this yields
        // "FishTutop", say, and not the base class.
        return Tolvar::ShortClassName(typeid(step));
    }
    // Names from all launches of the test, oldest first, since analytics outlives the worlds.
    // After a restart the list goes on from the earlier run's entries.
    std::vector<std::string> DesignEvents() {
        std::vector<std::string> names;
        for (const DesignEvent& e : analytics.events) names.push_back(e.name);
        return names;
    }
    // Needs a launch with the framework. The record is reached through the running Bootstrap, so
    // fetch it again after a restart.
    Tolvar::PlayerData& Player() { return *Tolvar::Bootstrap::Instance()->PlayerData(); }
};

}  // namespace

TEST_F(GameTutorialTest, ANewPlayerIsGuidedThroughTheRoundAndEachStepIsReportedOnceInOrder) {
    Launch(GameOrder());
    EXPECT_EQ(quest->target, places->PositionDrade());
    Frames(1);
    BuyAnAnimal();
    EXPECT_EQ(quest->target, places->PositionToWater());

    WalkTo(kWater + Vector3(1.9f, 0, 0));  // closer than 2 units
    EXPECT_EQ(CurrentStep(), "FishTutop");
    EXPECT_EQ(quest->target, nullptr);
    EXPECT_EQ(shop->NextMonet(), FishShopComponent::kTutorialPayout) << "the fishing step arms the shop's payout";
    EXPECT_TRUE(marker->shown) << "the fish show their marker while the player fishes";
    CatchAFish();
    EXPECT_EQ(CurrentStep(), "MoveToWalkTutor");
    EXPECT_FALSE(marker->shown) << "and no longer once a fish is caught";
    EXPECT_EQ(quest->target, places->PositionToWalk());
    EXPECT_EQ(StoredSettings::GetString("TutorialDataController"), R"({"CompletedNodes":["Node0"]})");

    WalkTo(kLanding + Vector3(0, 0, 2.0f));  // exactly 2 units: not yet there
    EXPECT_EQ(CurrentStep(), "MoveToWalkTutor");
    WalkTo(kLanding);
    EXPECT_EQ(quest->target, places->PositionToShop());
    WalkTo(kShop);
    // The upgrade step sends the player back to the pad of the very first step.
    EXPECT_EQ(quest->target, places->PositionDrade());
    BuyAnAnimal();
    EXPECT_EQ(CurrentStep(), "none");
    EXPECT_EQ(quest->target, nullptr);

    // Six steps with five different ids, plus a start and a completion, make seven events.
    EXPECT_EQ(DesignEvents(),
              (std::vector<std::string>{"tutorial_started", "tutorial_step1_buy_animal", "tutorial_step2_transfer_to_boat",
                                        "tutorial_step3_fishing", "tutorial_step4_transition_to_land",
                                        "tutorial_step5_upgrade_animal", "tutorial_completed"}))
        << "the shop step shares id 4 with the landing step, so only the landing is sent";
    EXPECT_EQ(Player().SavedTutorSteps(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(StoredSettings::GetString("TutorialDataController"), R"({"CompletedNodes":["Node0","Node1"]})");

    // Later purchases reach the finished animal steps, which ignore them.
    BuyAnAnimal();
    EXPECT_EQ(DesignEvents().size(), 7u);
    EXPECT_TRUE(log.sink.Contains("UpgradeAnimalState isBuy True"));
}

// The first run saves step id 1 but no finished node, as Node0 has two more steps. The second run
// therefore begins with the animal step again, and the saved id holds back its step event but not
// the start event.
TEST_F(GameTutorialTest, BuyingAgainAfterARestartMidNodeSendsTheStartAgainButNotTheStepEvent) {
    Launch(GameOrder());
    Frames(1);
    BuyAnAnimal();
    ASSERT_EQ(DesignEvents(), (std::vector<std::string>{"tutorial_started", "tutorial_step1_buy_animal"}));

    Launch(GameOrder());  // quit before the node finished
    EXPECT_EQ(CurrentStep(), "BuyAnimalState");
    Frames(1);
    BuyAnAnimal();
    // The first two entries are from the first run, only the last from the second.
    EXPECT_EQ(DesignEvents(),
              (std::vector<std::string>{"tutorial_started", "tutorial_step1_buy_animal", "tutorial_started"}));
    EXPECT_EQ(Player().SavedTutorSteps(), std::vector<int>{1});
    EXPECT_EQ(CurrentStep(), "MoveToWaterTutor");
}

TEST_F(GameTutorialTest, APurchaseWithoutTheFrameworksProgressRecordCompletesTheStepUnreported) {
    Launch({{"BuyAnimalState"}}, kStart, false);
    Frames(2);
    BuyAnAnimal();
    EXPECT_EQ(CurrentStep(), "none");
    // Not even tutorial_started goes out.
    EXPECT_TRUE(DesignEvents().empty());
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 0);
}

TEST_F(GameTutorialTest, AFishAlreadyInTheStackFinishesTheFishingStepOnItsFirstFrame) {
    Launch({{"MoveToWaterTutor", "FishTutop", "MoveToWalkTutor"}});
    // Caught while the player still stands 20 units from the shore, so the water step goes on
    // running through these frames.
    CatchAFish();
    WalkTo(kWater);  // the water step finishes and the fishing step begins
    ASSERT_EQ(CurrentStep(), "FishTutop");
    Frames(1);
    EXPECT_EQ(CurrentStep(), "MoveToWalkTutor");
    // No tutorial_started here, as this shape has no animal step.
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"tutorial_step2_transfer_to_boat", "tutorial_step3_fishing"}));
    // Begun and finished: the hint went out twice (the fish's marker is off again), and each time
    // the shop armed its payout.
    EXPECT_FALSE(marker->shown);
    // Armed twice, the payout is still the plain tutorial amount: arming sets it and does not add
    // to it.
    EXPECT_EQ(shop->NextMonet(), FishShopComponent::kTutorialPayout);
}

TEST_F(GameTutorialTest, StandingAtTheTargetWhenAMoveStepBeginsFinishesItOnItsFirstFrame) {
    Launch({{"MoveToWalkTutor", "MoveToShopTutor"}}, kShop);
    // The landing is about 23 units from the player, so the launch's own frame, which already
    // updates the first step, leaves it unfinished.
    EXPECT_EQ(CurrentStep(), "MoveToWalkTutor");
    // Moves the target onto the player instead of the player to the target, so that he already
    // stands at the shop when the shop step begins.
    places->positionToWalk->SetPosition(kShop);
    Frames(1);
    EXPECT_EQ(CurrentStep(), "MoveToShopTutor");
    Frames(1);
    EXPECT_EQ(CurrentStep(), "none");
    // Both steps carry id 4, so two finished steps give one event.
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"tutorial_step4_transition_to_land"});
}

TEST_F(GameTutorialTest, AnAnimalBoughtDuringAMoveStepIsIgnoredByTheAnimalSteps) {
    Launch(GameOrder());
    Frames(1);
    BuyAnAnimal();
    ASSERT_EQ(CurrentStep(), "MoveToWaterTutor");
    // The finished first step is still subscribed: it logs this purchase but no longer moves the
    // tutorial on.
    BuyAnAnimal();
    EXPECT_EQ(CurrentStep(), "MoveToWaterTutor");
    EXPECT_EQ(DesignEvents().size(), 2u);
    EXPECT_TRUE(log.sink.Contains("BuyAnimalState isBuy True"));
    EXPECT_FALSE(log.sink.Contains("UpgradeAnimalState isBuy")) << "a step not yet begun is not subscribed";
}

TEST(GameTutorialSteps, EveryStepClassIsMadeByItsName) {
    const auto& registry = GameTutorialSteps();
    // The names come back sorted, and include three test steps that GameOrder does not use.
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"BuyAnimalState", "FishTutop", "MoveToShopTutor",
                                                          "MoveToWalkTutor", "MoveToWaterTutor", "TestStep1",
                                                          "TestStep2", "TestStep3", "UpgradeAnimalState"}));
    for (const std::string& name : registry.Names()) {
        auto step = registry.Create(name);
        ASSERT_NE(step, nullptr) << name;
        // Catches a name registered for the wrong class, which the list of names alone would not
        // show.
        EXPECT_EQ(Tolvar::ShortClassName(typeid(*step)), name);
    }
    EXPECT_EQ(registry.Create("MoveToMoonTutor"), nullptr);
    EXPECT_FALSE(registry.Contains("MoveToMoonTutor"));
}
