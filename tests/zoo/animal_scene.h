#pragma once
// A small zoo for the animal tests: the framework with a progress record, one animal with every
// part it carries (body, animator, mouth, fish marker, eating display, swimming effect), the
// points it follows and jumps between, the stack its fish go to, and fish that stay where they
// are put. Frames are 0.02 s, so each frame runs exactly one physics step.
//
//   shore edge (0,0,5) -> water point (0,0,8); the boat's swim point further out at (0,0,20);
//   the player's point and the land point ashore.
#include <gtest/gtest.h>

#include <string>

#include "events/event_bus.h"
#include "fishing/fish_bar.h"
#include "fishing/fish_component.h"
#include "fishing/fish_scene.h"
#include "fishing/progress_scene.h"
#include "fishing/show_fish_looker_image.h"
#include "fishing/stack_component.h"
#include "fishing/stackable_item.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/random/random.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "zoo/animal_configuration.h"
#include "zoo/animal_state_machine_component.h"
#include "zoo/animal_to_walk_state.h"
#include "zoo/animal_to_water_state.h"
#include "zoo/eat_fish.h"
#include "zoo/idle_animal_state.h"
#include "zoo/walk_animal_state.h"
#include "zoo/walk_around_animal_state.h"
#include "zoo/zoo_eat_component.h"
#include "near_equal.h"

namespace zootest {

inline void RaiseBoard() { EventBusSystem::EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToShip); }
inline void RaiseLand() { EventBusSystem::EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToWalk); }

/// Records the effect requests it hears.
class EffectProbe final : public Component, public EventBusSystem::Subscribes<ISpawnEffect> {
public:
    struct Request {
        EffectType type;
        Transform* at;
        bool inWater;
        double time;
    };
    std::vector<Request> requests;
    void OnEnable() override { EventBusSystem::EventBus::Subscribe(this); }
    void OnDisable() override { EventBusSystem::EventBus::Unsubscribe(this); }
    void SpawnEffect(EffectType type, Transform& at, bool inWater) override {
        requests.push_back({type, &at, inWater, world().time()});
    }
};

/// A stack whose items land the moment they are handed over, for the cases that turn on the
/// stack filling up within one call.
class InstantStack final : public StackComponent {
public:
    void Attach(IStackableItem& item) override {
        item.Transform().SetParent(&transform(), true);
        attachedObject.push_back(&item);
    }
};

/// The points an animal follows and jumps between.
struct AnimalPoints {
    Transform* player = nullptr;
    Transform* swim = nullptr;
    Transform* edge = nullptr;
    Transform* water = nullptr;
    Transform* land = nullptr;
};

struct AnimalParts {
    AnimalStateMachineComponent* animal = nullptr;
    Rigidbody* body = nullptr;
    Animator* animator = nullptr;
    Transform* mouth = nullptr;
    ShowFishLookerImage* looker = nullptr;
    SceneObject* swimEffect = nullptr;
    ZooEatComponent* eating = nullptr;
    Image* eatFill = nullptr;
    Text* eatText = nullptr;
};

/// An animal as the level builds one: a body with its collider and animator, a mouth anchor, the
/// fish marker, the swimming effect (off) and the eating display, all wired into its behaviour
/// component. Build it inside a world batch.
inline AnimalParts MakeAnimal(World& world, const std::string& name, AnimalConfiguration& conf, StackComponent& stack,
                              const AnimalPoints& points, float eatTime = 1.5f) {
    static constexpr Vector3 kMouth{0, 0.3f, 0.6f};
    AnimalParts p;
    SceneObject& root = world.CreateObject(name);
    p.body = &root.AddComponent<Rigidbody>();
    root.AddComponentWith<SphereCollider>([](SphereCollider& c) { c.radius = 0.5f; });
    p.animator = &root.AddComponent<Animator>();
    p.mouth = &world.CreateObject("Mouth", &root.transform()).transform();
    p.mouth->SetLocalPosition(kMouth);
    ShowFishLookerImage& looker = world.CreateObject("Looker", &root.transform()).AddComponent<ShowFishLookerImage>();
    p.looker = &looker;
    p.swimEffect = &world.CreateObject("SwimEffect", &root.transform());
    p.swimEffect->SetActive(false);

    SceneObject& display = world.CreateObject("EatDisplay", &root.transform());
    SceneObject& canvas = world.CreateObject("Canvas", &display.transform());
    p.eatFill = &world.CreateObject("Fill", &canvas.transform()).AddComponent<Image>();
    p.eatText = &world.CreateObject("Percent", &canvas.transform()).AddComponent<Text>();
    p.eating = &display.AddComponentWith<ZooEatComponent>([&](ZooEatComponent& z) {
        z.eatTime = eatTime;
        z.image = p.eatFill;
        z.text = p.eatText;
        z.canvas = &canvas;
    });

    p.animal = &root.AddComponentWith<AnimalStateMachineComponent>([&](AnimalStateMachineComponent& a) {
        a.showFishLookerImage = &looker;
        a.eatPos = {0, 0, 0.2f};
        AnimalStateMachineConfiguration& c = a.animalStateMachineConfiguration;
        c.animalRb = p.body;
        c.animator = p.animator;
        c.animalEars = p.mouth;
        c.animalConfiguration = &conf;
        c.fromJump = points.edge;
        c.toJump = points.water;
        c.endPos = points.land;
        c.shipSwimPosition = points.swim;
        a.playerLookingPosition = points.player;
        a.stackComponent = &stack;
        a.zooEatComponent = p.eating;
        a.effectSwim = p.swimEffect;
    });
    return p;
}

struct AnimalScene : progresstest::ProgressScene {
    static constexpr Vector3 kEdge{0, 0, 5};
    static constexpr Vector3 kWater{0, 0, 8};
    static constexpr Vector3 kSwim{0, 0, 20};
    static constexpr Vector3 kLand{0, 0, 2};
    static constexpr int kFishLayer = 4;

    AnimalConfiguration conf;  // speed 0.1 per step, turning 6, radius 3
    FishConfiguration still = fishtest::Looks(0, 0.0f, 0.0f);  // fish that stay where they are put

    AnimalStateMachineComponent* animal = nullptr;
    Rigidbody* body = nullptr;
    Animator* animator = nullptr;
    Transform* mouth = nullptr;
    ShowFishLookerImage* looker = nullptr;
    Transform* playerPoint = nullptr;
    Transform* swimPoint = nullptr;
    SceneObject* swimEffect = nullptr;
    StackComponent* stack = nullptr;
    ZooEatComponent* eating = nullptr;
    Image* eatFill = nullptr;
    Text* eatText = nullptr;
    EffectProbe* effects = nullptr;

    void SetUp() override {
        Random::InitState(7);
        BuildAnimal();
    }

    /// The animal and its surroundings, and the framework around them.
    void BuildAnimal(float eatTime = 1.5f, bool instantStack = false) {
        Build([&](SceneObject&) {
            effects = &world.CreateObject("Effects").AddComponent<EffectProbe>();
            playerPoint = &Point("PlayerPoint", Vector3(0, 0, 0));
            swimPoint = &Point("ShipSwimPosition", kSwim);
            Transform& edge = Point("FromJump", kEdge);
            Transform& water = Point("ToJump", kWater);
            Transform& land = Point("EndPos", kLand);

            SceneObject& stackObject = world.CreateObject("Stack");
            stackObject.transform().SetPosition({0, 0, -10});
            if (instantStack) stack = &stackObject.AddComponent<InstantStack>();
            else stack = &stackObject.AddComponent<StackComponent>();
            stack->size = {3, 3, 3};
            stack->maxElement = 8;
            stack->intervals = {1, 1, 1};

            AnimalPoints points{playerPoint, swimPoint, &edge, &water, &land};
            AnimalParts parts = MakeAnimal(world, "Cat", conf, *stack, points, eatTime);
            animal = parts.animal;
            body = parts.body;
            animator = parts.animator;
            mouth = parts.mouth;
            looker = parts.looker;
            swimEffect = parts.swimEffect;
            eating = parts.eating;
            eatFill = parts.eatFill;
            eatText = parts.eatText;
        });
    }

    Transform& Point(const char* name, Vector3 at) {
        Transform& t = world.CreateObject(name).transform();
        t.SetPosition(at);
        return t;
    }

    /// A grown fish of `level` at `at`, with an eating bar, that does not swim.
    FishComponent& Fish(Vector3 at, int level = 1) {
        SceneObject& o = world.Instantiate(fishtest::FishTemplate("Fish", 0.0f));
        o.layer = kFishLayer;
        o.transform().SetPosition(at);
        FishComponent& fish = *o.GetComponent<FishComponent>();
        SceneObject& bar = world.CreateObject("Bar", &o.transform());
        Image& barFill = world.CreateObject("BarFill", &bar.transform()).AddComponent<Image>();
        fish.fishBar = &bar.AddComponentWith<FishBar>([&](FishBar& b) {
            b.image = &barFill;
            b.objects = {&barFill};
        });
        fish.InitializeFish(still, *player, level);
        return fish;
    }

    /// Lets freshly made fish finish growing in (which also clears their eating mark).
    void LetFishGrow() { Seconds(FishComponent::kGrowInSeconds + 0.04f); }

    StateMachine::State* Current() const { return animal->Machine()->CurrentState(); }
    void Enter(StateMachine::State* s) { animal->Machine()->SetState(s); }
    /// Puts the body at the origin and `point` `distance` away along +x.
    void Apart(Transform& point, float distance) {
        body->transform().SetPosition(Vector3::zero());
        point.SetPosition(Vector3(distance, 0, 0));
    }
    float DistanceTo(const Transform& point) const {
        return (body->transform().position() - point.position()).magnitude();
    }

    MemoryHaptics& haptics = world.services().defaults.haptics;
    MemoryAnalytics& analytics = world.services().defaults.analytics;
};

}  // namespace zootest
