// The zoo's animals, each with everything it carries (body, model, fish marker, eating display,
// wake, level label, fish finder and the ring that shows its reach), the points it follows and
// jumps between, and the zoo's set-up (ZooInitializator) that keeps them in step with the saved
// records.
#include <algorithm>
#include <cstdio>

#include "feedback/lie_on_water.h"
#include "fishing/boat_stack.h"
#include "fishing/level_zoo_controller.h"
#include "fishing/show_fish_looker_image.h"
#include "level/animal_models.h"
#include "level/level_section.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/pose.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/world_label.h"
#include "zoo/animal_animation_type.h"
#include "zoo/animal_state_machine_component.h"
#include "zoo/animal_trigger_listener.h"
#include "zoo/check_looking_animal.h"
#include "zoo/zoo_eat_component.h"
#include "zoo/zoo_initializator.h"

namespace {
// Within 3.0 of its point a walking animal's step is its speed less 0.02 (one physics step) per
// unit of distance: coming in from just outside, it lands at 3.0 less its speed, where the step
// is 1.02 x speed - 0.06. Above 0.06 / 1.02 (0.0588) that is forward all the way in to the 2.0
// at which it stops; a slower one is pushed back out there and hovers about 3.0 for good. The
// rule asks for 0.06, as the float a speed is read into (so that a level may write 0.06 itself).
constexpr Bound kAnimalSpeed{0.06f, kLargestNumber, false};
// An animal's body is a sphere of this radius at scale 1.
constexpr float kBodyRadius = 0.35f;

void ReadLevelObjects(const LevelReader& list, std::vector<AnimalLevelObjectData>& objects) {
    ReadObjects(list, objects, [](LevelFields& f, AnimalLevelObjectData& o) {
        PropFields(f, o.shape);
        f.Optional("onHead", o.onHead);
        f.Required("levels", [&](const LevelReader& levels) {
            ReadEach(levels, 1, "level", [&](const LevelReader& level) {
                const int l = level.AsInt(1);
                if (!o.levels.empty() && l <= o.levels.back())
                    level.Fail("must be above the level before it: list each level once, in ascending order");
                o.levels.push_back(l);
            });
        });
    });
}

void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, level.animals, [](LevelFields& f, AnimalData& a) {
        f.Required("kind", a.kind);
        f.Required("position", a.position);
        f.Optional("rotationY", a.rotationY);
        f.Required("color", a.color);
        f.Optional("accentColor", a.accentColor);
        f.Optional("scale", a.scale, kPositive);
        f.Optional("movement", [&](const LevelReader& movement) {
            ReadObject(movement, [&](LevelFields& m) {
                m.Optional("speed", a.movement.speed, kAnimalSpeed);
                m.Optional("speedRotation", a.movement.speedRotation, kNonNegative);
                m.Optional("playerRadius", a.movement.playerRadius, kNonNegative);
            });
        });
        f.Required("follow", a.follow);
        f.Required("swim", a.swim);
        f.Required("fromJump", a.fromJump);
        f.Required("toJump", a.toJump);
        f.Required("endPos", a.endPos);
        f.Optional("eatPos", a.eatPos);
        f.Optional("eatTime", a.meal.eatTime, kPositive);
        f.Optional("finder", [&](const LevelReader& finder) {
            ReadObject(finder, [&](LevelFields& s) {
                s.Optional("radius", a.finder.radius, kPositive);
                s.Optional("layers", [&](const LevelReader& layers) { ReadLayerMask(layers, a.finder.layerMask); });
                s.Optional("ringColor", a.finderRingColor);
            });
        });
        f.Optional("labelHeight", a.labelHeight, kNonNegative);
        f.Optional("levelObjects", [&](const LevelReader& objects) { ReadLevelObjects(objects, a.levelObjects); });
        // Its speed is a step per physics step, and walls stop it only within what the physics
        // sweeps of a body of its size.
        f.Check([&](const LevelReader& o) {
            const float most = Physics::LongestStoppedMove(kBodyRadius * a.scale);
            if (a.movement.speed <= most * (1 + 1e-6f)) return;
            char rule[200];
            std::snprintf(rule, sizeof rule,
                          "at most %g at scale %g: the physics sweeps a step for walls only that far for a body of radius %g x scale, "
                          "and a longer step passes through them",
                          static_cast<double>(most), static_cast<double>(a.scale), static_cast<double>(kBodyRadius));
            if (o.Has("movement") && o.Object("movement").Has("speed")) o.Object("movement").Member("speed").Fail(std::string("must be ") + rule);
            o.Member("scale").Fail(std::string("is too small for the animal's speed, which must be ") + rule);
        });
    });
    for (size_t i = 0; i < level.animals.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (level.animals[j].kind == level.animals[i].kind)
                value.At(i).Member("kind").Fail(std::string("is a second ") + ToString(level.animals[i].kind) +
                                                 " (the first is /animals/" + std::to_string(j) + "): each kind is one animal");
}

// An animal without a pad could never be bought.
void Check(const LevelReader& value, const LevelData& level) {
    for (size_t i = 0; i < level.animals.size(); ++i) {
        bool sold = false;
        for (const AnimalPadData& pad : level.animalPads) sold = sold || pad.animal == level.animals[i].kind;
        if (!sold) value.At(i).Fail(std::string("has no pad in /animalPads: the ") + ToString(level.animals[i].kind) + " could never be bought");
    }
}

// The meal's display lies flat round the animal's feet: a ring that fills over the meal and the
// percentage in its middle. The backdrop under `canvas` is switched off for good at start.
ZooEatComponent& EatDisplay(const LevelBuild& b, Transform& root, const AnimalData& a, float diameter) {
    SceneObject& display = b.Object("EatDisplay", &root, {0, 0.06f, 0}, {90, 0, 0});
    display.AddComponent<Canvas>().worldSpace = true;
    SceneObject& backdrop = b.world.CreateObject("Backdrop", &display.transform());
    SizedRect(backdrop, {diameter, diameter});
    backdrop.AddComponent<Image>().color = {0, 0, 0, 0.2f};
    SceneObject& ring = b.world.CreateObject("Fill", &display.transform());
    SizedRect(ring, {diameter, diameter});
    Image& fill = ring.AddComponent<Image>();
    fill.sprite = "ring";
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Radial360;
    fill.fillOrigin = 2;
    fill.color = {0.4f, 0.95f, 0.45f, 0.9f};
    fill.SetFillAmount(0.0f);
    SceneObject& percent = b.world.CreateObject("Percent", &display.transform());
    SizedRect(percent, {diameter * 0.6f, diameter * 0.25f});
    Text& text = percent.AddComponent<Text>();
    text.fontSize = diameter * 0.16f;
    text.color = {1, 1, 1, 0.9f};
    return display.AddComponentWith<ZooEatComponent>([&](ZooEatComponent& z) {
        Configure(z, a.meal);
        z.image = &fill;
        z.text = &text;
        z.canvas = &backdrop;
    });
}

// The bare level number in a badge over the animal, popped in once it is bought.
LevelZooController& LevelLabel(const LevelBuild& b, Transform& root, float height) {
    SceneObject& label = b.world.CreateObject("LevelLabel", &root);
    label.AddComponentWith<WorldLabel>([&](WorldLabel& l) {
        l.target = &root;
        l.offset = {0, height, 0};
    });
    SceneObject& pop = b.world.CreateObject("Pop", &label.transform());
    SizedRect(pop, {76, 76});
    pop.transform().SetLocalScale(Vector3::zero());
    Image& back = pop.AddComponent<Image>();
    back.sprite = "circle";
    back.color = {0.98f, 0.72f, 0.2f, 0.95f};
    back.raycastTarget = false;
    SceneObject& number = b.world.CreateObject("Text", &pop.transform());
    SizedRect(number, {76, 76});
    Text& text = number.AddComponent<Text>();
    text.fontSize = 46;
    text.color = {0.25f, 0.15f, 0.05f, 1};
    text.raycastTarget = false;
    return label.AddComponentWith<LevelZooController>([&](LevelZooController& c) {
        c.text = &text;
        c.objectList = &pop;
    });
}

// The marker over the head while the animal goes for a fish: a little yellow fish.
ShowFishLookerImage& Looker(const LevelBuild& b, Transform& root, float height) {
    SceneObject& looker = b.Object("Looker", &root, {0, height + 0.55f, 0});
    b.Shape("Icon", MeshShape::Fish, &looker.transform(), {}, {0.45f, 0.45f, 0.45f}, {1.0f, 0.86f, 0.2f, 1}, {0, 90, 0});
    b.Shape("Drop", MeshShape::Cone, &looker.transform(), {0, -0.32f, 0}, {0.14f, 0.16f, 0.14f}, {1.0f, 0.86f, 0.2f, 1}, {180, 0, 0});
    return looker.AddComponent<ShowFishLookerImage>();
}

// Where marks on the water lie: a little over the surface, so that the waves do not cover them.
float MarkHeight(const LevelBuild& b) { return (b.handles.water ? b.handles.water->position().y : 0.0f) + 0.09f; }

// The wake: rings on the water round and behind a swimming animal (switched on in the water only).
SceneObject& Wake(const LevelBuild& b, Transform& root, const AnimalData& a) {
    // The body swims at toJump's height; the rings lie on the surface above it.
    SceneObject& wake = b.Object("Wake", &root, {0, MarkHeight(b) - a.toJump.y, 0});
    const Color foam{0.92f, 0.97f, 1.0f, 0.3f};
    struct Ring {
        Vector3 at;
        float size, phase;
    };
    const Ring rings[] = {{{0, 0, 0.05f}, 0.75f, 0.0f}, {{0, 0, -0.55f}, 0.5f, 0.4f}};
    for (const Ring& r : rings) {
        SceneObject& pivot = b.Object("Ripple", &wake.transform(), r.at * a.scale);
        pivot.AddComponentWith<PosePart>([&](PosePart& p) {
            p.role = PoseRole::Ripple;
            p.phase = r.phase;
        });
        b.Shape("Foam", MeshShape::Sphere, &pivot.transform(), {}, {r.size * a.scale, 0.02f, r.size * a.scale * 0.8f}, foam);
    }
    wake.SetActive(false);
    return wake;
}

// The finder's reach: a ring on the water round the animal, as wide as its search sphere, which
// CheckLookingAnimal shows faintly while the player is aboard. It lies in the wake, so only a
// swimming animal shows it (not one waiting in the zoo), and it stays on the water, level, while
// the animal dives and leaps for a fish.
Image& FinderRing(const LevelBuild& b, Transform& root, SceneObject& wake, const AnimalData& a) {
    SceneObject& ring = b.Object("FinderRing", &wake.transform(), {}, {90, 0, 0});
    ring.AddComponent<Canvas>().worldSpace = true;
    SizedRect(ring, {2 * a.finder.radius, 2 * a.finder.radius});
    ring.AddComponentWith<LieOnWater>([&](LieOnWater& l) {
        l.target = &root;
        l.height = MarkHeight(b);
    });
    Image& image = ring.AddComponent<Image>();
    image.sprite = "ring";
    image.color = {a.finderRingColor.r, a.finderRingColor.g, a.finderRingColor.b, 0};
    image.raycastTarget = false;
    return image;
}

// The objects of the animal's levels, on the body or the head, each built once and listed under
// every level it shows at (levels in ascending order). They start hidden: the zoo's set-up shows
// those of the saved level.
std::vector<ZooLevelConfiguration> LevelObjects(const LevelBuild& b, const AnimalData& a, const AnimalModel& model) {
    std::vector<ZooLevelConfiguration> levels;
    for (const AnimalLevelObjectData& o : a.levelObjects) {
        const PropData& p = o.shape;
        MeshRenderer& r = b.Shape(p.name, p.shape, o.onHead ? model.head : model.body, p.position, p.scale, p.color, p.euler);
        r.gameObject().SetActive(false);
        for (int level : o.levels) {
            auto it = std::find_if(levels.begin(), levels.end(), [&](const ZooLevelConfiguration& c) { return c.level >= level; });
            if (it == levels.end() || it->level != level) {
                it = levels.insert(it, ZooLevelConfiguration{});
                it->level = level;
            }
            it->levelObject.push_back(&r.gameObject());
        }
    }
    return levels;
}

ZooConfiguration BuildAnimal(const LevelBuild& b, const AnimalData& a, Transform& zoo) {
    SceneObject& root = b.Object(ToString(a.kind), &zoo, a.position, {0, a.rotationY, 0});
    root.layer = LevelLayers::kAnimal;
    Rigidbody& body = root.AddComponentWith<Rigidbody>([](Rigidbody& r) {
        r.isKinematic = false;
        r.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    });
    root.AddComponentWith<SphereCollider>([&](SphereCollider& c) {
        c.radius = kBodyRadius * a.scale;
        c.center = {0, kBodyRadius * a.scale, 0};
    });
    Animator& animator = root.AddComponent<Animator>();
    root.AddComponentWith<PoseRig>([&](PoseRig& r) {
        r.animator = &animator;
        r.walk = Animator::StringToHash(ToString(AnimalAnimationType::Walk));
        r.swim = Animator::StringToHash(ToString(AnimalAnimationType::Swim));
        r.jump = Animator::StringToHash(ToString(AnimalAnimationType::Jump));
        r.cadence = 4.5f / a.scale;
        r.swimDepth = 0.3f * a.scale;
    });
    const AnimalModel model = BuildAnimalModel(b, a, root.transform());

    // The points it goes by: one trailing the character, one beside the boat that turns with the
    // hull, and the three of the water's edge.
    SceneObject& follow = b.Object(std::string(ToString(a.kind)) + "Follow", b.handles.player, a.follow);
    Transform& hull = *b.handles.boatModel;
    const Vector3 hullScale = hull.localScale();
    SceneObject& swim = b.Object(std::string(ToString(a.kind)) + "Swim", &hull,
                                 {a.swim.x / hullScale.x, a.swim.y / hullScale.y, a.swim.z / hullScale.z}, {},
                                 {1 / hullScale.x, 1 / hullScale.y, 1 / hullScale.z});
    Transform& points = b.Object("Points", &zoo, {}).transform();
    Transform& fromJump = b.Object("FromJump", &points, a.fromJump).transform();
    Transform& toJump = b.Object("ToJump", &points, a.toJump).transform();
    Transform& endPos = b.Object("EndPos", &points, a.endPos).transform();

    ShowFishLookerImage& looker = Looker(b, root.transform(), model.height);
    SceneObject& wake = Wake(b, root.transform(), a);
    Image& finderRing = FinderRing(b, root.transform(), wake, a);
    ZooEatComponent& meal = EatDisplay(b, root.transform(), a, 1.7f * a.scale);
    LevelZooController& label = LevelLabel(b, root.transform(), a.labelHeight);

    AnimalStateMachineComponent& animal = root.AddComponentWith<AnimalStateMachineComponent>([&](AnimalStateMachineComponent& s) {
        s.showFishLookerImage = &looker;
        s.eatPos = a.eatPos;
        AnimalStateMachineConfiguration& c = s.animalStateMachineConfiguration;
        c.animalRb = &body;
        c.animator = &animator;
        c.animalEars = model.mouth;
        c.animalConfiguration = b.assets.animals.emplace_back(std::make_unique<AnimalConfiguration>(a.movement)).get();
        c.fromJump = &fromJump;
        c.toJump = &toJump;
        c.endPos = &endPos;
        c.shipSwimPosition = &swim.transform();
        s.playerLookingPosition = &follow.transform();
        s.stackComponent = b.handles.boatStack;
        s.zooEatComponent = &meal;
        s.effectSwim = &wake;
    });
    root.AddComponentWith<AnimalTriggerListener>([&](AnimalTriggerListener& l) {
        Configure(l, a.finder);
        l.levelZooController = &label;
        l.lookingTarget = &root.transform();
        l.animalStateMachineComponent = &animal;
        l.zooType = a.kind;
    });
    root.AddComponentWith<CheckLookingAnimal>([&](CheckLookingAnimal& c) { c.image = &finderRing; });
    b.handles.animals.push_back(&animal);

    ZooConfiguration zc;
    zc.zooType = a.kind;
    zc.stateMachineComponent = &animal;
    zc.zooLevelConfigurations = LevelObjects(b, a, model);
    return zc;
}

void Build(LevelBuild& b) {
    SceneObject& zoo = b.world.CreateObject("Zoo");
    std::vector<ZooConfiguration> animals;
    for (const AnimalData& a : b.data.animals) animals.push_back(BuildAnimal(b, a, zoo.transform()));
    b.SystemObject("ZooInitializator").AddComponentWith<ZooInitializator>([&](ZooInitializator& z) {
        z.zooConfigurations = std::move(animals);
    });
}
}  // namespace

extern const LevelSection kAnimalsSection{.key = "animals", .optional = true, .read = Read, .check = Check, .build = Build};
