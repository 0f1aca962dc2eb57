// The fish: their looks (configuration assets), their bodies (templates the pools clone) and the
// spawn areas of the water with the system that fills them.
#include "fishing/fish_bar.h"
#include "fishing/fish_component.h"
#include "fishing/fish_configuration.h"
#include "fishing/fish_spawner_system.h"
#include "fishing/level_zoo_controller.h"
#include "fishing/stackable_item.h"
#include "level/level_build.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/world_label.h"

namespace {
// Fish grow to this scale; template sizes are for the grown fish.
constexpr float kGrown = FishComponent::kGrownScale;

RectTransform& Rect(SceneObject& o, Vector2 size) {
    RectTransform& r = o.AddComponent<RectTransform>();
    r.sizeDelta = size;
    return r;
}

// One fish as the pools clone it: body, collider, look, level label, eating bar, tutorial marker.
void BuildFishBody(SceneObject& root, const FishTemplateData& t) {
    World& world = root.world();
    root.layer = LevelLayers::kFish;
    root.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.isKinematic = false; });
    // Divided because the root's own scale multiplies it again: with a grown scale of 2, a radius
    // of 0.4 would be stored as 0.2 and come back to 0.4 on the grown fish.
    root.AddComponentWith<SphereCollider>([&](SphereCollider& c) { c.radius = t.colliderRadius / kGrown; });
    StackableItem& item = root.AddComponent<StackableItem>();

    SceneObject& model = world.CreateObject("Model", &root.transform());
    // The length scales this child only, so the collider and the labels on the root keep their own
    // sizes.
    model.transform().SetLocalScale(Vector3{1, 1, 1} * (t.length / kGrown));
    MeshRenderer& renderer = model.AddComponent<MeshRenderer>();
    renderer.shape = MeshShape::Fish;

    // The level label pops in over a free fish.
    SceneObject& label = world.CreateObject("Label", &root.transform());
    label.AddComponentWith<WorldLabel>([&](WorldLabel& l) {
        l.target = &root.transform();
        l.offset = {0, t.labelHeight, 0};
    });
    SceneObject& pop = world.CreateObject("Pop", &label.transform());
    Rect(pop, {120, 52});
    // Starts at zero scale, so nothing shows until the pop is scaled up; the label's controller
    // gets this object below.
    pop.transform().SetLocalScale({0, 0, 0});
    Image& back = pop.AddComponent<Image>();
    back.sprite = "round";
    back.color = {0.2f, 0.25f, 0.45f, 0.8f};
    back.raycastTarget = false;
    SceneObject& textObject = world.CreateObject("Text", &pop.transform());
    Rect(textObject, {120, 52});
    Text& text = textObject.AddComponent<Text>();
    text.fontSize = 30;
    text.raycastTarget = false;
    // Added after the text and the pop object because its setup stores pointers to both.
    LevelZooController& levelLabel = label.AddComponentWith<LevelZooController>([&](LevelZooController& c) {
        c.text = &text;
        c.objectList = &pop;
    });

    // The eating bar above the label, shown while an animal eats the fish.
    SceneObject& barObject = world.CreateObject("Bar", &root.transform());
    barObject.AddComponentWith<WorldLabel>([&](WorldLabel& l) {
        l.target = &root.transform();
        // Keeps the bar 0.45 over the level label whatever the template: a label height of 1 puts
        // it at 1.45.
        l.offset = {0, t.labelHeight + 0.45f, 0};
    });
    SceneObject& track = world.CreateObject("Track", &barObject.transform());
    Rect(track, {110, 16});
    Image& trackImage = track.AddComponent<Image>();
    trackImage.color = {0.1f, 0.12f, 0.2f, 0.8f};
    trackImage.raycastTarget = false;
    SceneObject& fill = world.CreateObject("Fill", &barObject.transform());
    // Smaller than the track by 4 each way, which leaves a rim of 2 showing round a full bar.
    Rect(fill, {106, 12});
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.type = ImageType::Filled;
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.color = {0.35f, 0.9f, 0.4f, 1};
    fillImage.raycastTarget = false;
    FishBar& bar = barObject.AddComponentWith<FishBar>([&](FishBar& f) {
        f.image = &fillImage;
        f.objects = {&trackImage, &fillImage};
    });

    // The tutorial points at a fish with this marker.
    SceneObject& marker = world.CreateObject("TutorialMarker", &root.transform());
    // An ordinary child, so its height and scale are divided by the grown scale like the
    // collider's radius. A label height of 1 puts it 2 above the root of a grown fish.
    marker.transform().SetLocalPosition({0, (t.labelHeight + 1.0f) / kGrown, 0});
    marker.transform().SetLocalEulerAngles({180, 0, 0});
    marker.transform().SetLocalScale(Vector3{0.5f, 0.6f, 0.5f} * (1.0f / kGrown));
    MeshRenderer& arrow = marker.AddComponent<MeshRenderer>();
    arrow.shape = MeshShape::Cone;
    arrow.material().color = {1.0f, 0.85f, 0.2f, 1};
    // Hidden from the start; the fish component below keeps the pointer through which it can be
    // shown.
    marker.SetActive(false);

    // Comes last because it ties together the parts made above. The pointers refer to objects of
    // this same fish, so each clone has to run the whole function to get its own set.
    root.AddComponentWith<FishComponent>([&](FishComponent& f) {
        f.levelZooController = &levelLabel;
        f.tutorialObject = &marker;
        f.stackableItem = &item;
        f.meshRenderers = {&renderer};
        f.swimmingRadius = t.swimmingRadius;
        f.fishBar = &bar;
    });
}
}  // namespace

// Works in order of dependence: configurations and templates are stored by name first, then each
// area looks its names up in them, and the finished list goes to the spawner in one piece.
void BuildFish(LevelBuild& b) {
    for (const auto& [name, c] : b.data.fishConfigurations) {
        // The level's assets own each configuration, while the areas below hold plain pointers to
        // it, so the assets must outlive the spawner that uses them.
        auto asset = std::make_unique<FishConfiguration>();
        asset->zoneLevel = c.zoneLevel;
        asset->activeMaterial = {name + " active", c.activeColor};
        asset->inactiveMaterial = {name + " inactive", c.inactiveColor};
        asset->speed = c.speed;
        asset->speedRotation = c.speedRotation;
        b.assets.fishConfigurations[name] = std::move(asset);
    }
    std::map<std::string, Prefab> templates;
    // The template is captured by value, so a prefab can still build fish after this function and
    // its local map are gone.
    for (const auto& [name, t] : b.data.fishTemplates)
        templates[name] = Prefab{"Fish " + name, [body = t](SceneObject& root) { BuildFishBody(root, body); }};

    SceneObject& areas = b.world.CreateObject("FishAreas");
    std::vector<FishSpawnConfiguration> spawn;
    for (const FishAreaData& a : b.data.fishAreas) {
        SceneObject& center = b.Object(a.name, &areas.transform(), a.center);
        // Handles are appended in the order of the level's areas, the same order in which the
        // spawn list is filled.
        b.handles.fishAreas.push_back(&center.transform());
        FishSpawnConfiguration area;
        area.amountFish = a.amountFish;
        area.fishLevel = a.fishLevel;
        area.center = &center.transform();
        area.radius = a.radius;
        area.radius2 = a.radius2;
        // Prefabs are copied out of the local map, configurations are only pointed to. Both
        // lookups use at(), so an undeclared name throws instead of quietly adding an empty entry,
        // and a name listed twice is added twice.
        for (const std::string& f : a.fish) area.fish.push_back(templates.at(f));
        for (const std::string& c : a.fishConfigurations) area.fishConfigurations.push_back(b.assets.fishConfigurations.at(c).get());
        spawn.push_back(std::move(area));
    }
    b.SystemObject("FishSpawner").AddComponentWith<FishSpawnerSystem>([&](FishSpawnerSystem& s) {
        // The setup function takes the list over by moving it, so `spawn` must not be read after
        // this.
        s.fishSpawnConfigurations = std::move(spawn);
    });
}
