// Named fish bodies: the templates the spawn areas' pools clone every fish from.
#include "fishing/fish_bar.h"
#include "fishing/fish_component.h"
#include "fishing/level_zoo_controller.h"
#include "fishing/stackable_item.h"
#include "level/level_section.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/world_label.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    ReadObjects(value, "fish template", level.fishTemplates, [](LevelFields& f, FishTemplateData& t) {
        f.Required("length", t.length, kPositive);
        f.Required("swimmingRadius", t.swimmingRadius, kNonNegative);
        f.Required("colliderRadius", t.colliderRadius, kPositive);
        f.Optional("labelHeight", t.labelHeight, kNonNegative);
    });
}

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
    root.AddComponentWith<SphereCollider>([&](SphereCollider& c) { c.radius = t.colliderRadius / kGrown; });
    StackableItem& item = root.AddComponent<StackableItem>();

    SceneObject& model = world.CreateObject("Model", &root.transform());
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
    // Sized to read on a phone: 44 canvas pixels are about 13 CSS pixels to a capital's top on one
    // 390 CSS pixels wide.
    Rect(pop, {168, 64});
    pop.transform().SetLocalScale({0, 0, 0});
    Image& back = pop.AddComponent<Image>();
    back.sprite = "round";
    back.color = {0.2f, 0.25f, 0.45f, 0.8f};
    back.raycastTarget = false;
    SceneObject& textObject = world.CreateObject("Text", &pop.transform());
    Rect(textObject, {168, 64});
    Text& text = textObject.AddComponent<Text>();
    text.fontSize = 44;
    text.raycastTarget = false;
    LevelZooController& levelLabel = label.AddComponentWith<LevelZooController>([&](LevelZooController& c) {
        c.text = &text;
        c.objectList = &pop;
    });

    // The eating bar above the label, shown while an animal eats the fish.
    SceneObject& barObject = world.CreateObject("Bar", &root.transform());
    barObject.AddComponentWith<WorldLabel>([&](WorldLabel& l) {
        l.target = &root.transform();
        l.offset = {0, t.labelHeight + 0.45f, 0};
    });
    SceneObject& track = world.CreateObject("Track", &barObject.transform());
    Rect(track, {110, 16});
    Image& trackImage = track.AddComponent<Image>();
    trackImage.color = {0.1f, 0.12f, 0.2f, 0.8f};
    trackImage.raycastTarget = false;
    SceneObject& fill = world.CreateObject("Fill", &barObject.transform());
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
    marker.transform().SetLocalPosition({0, (t.labelHeight + 1.0f) / kGrown, 0});
    marker.transform().SetLocalEulerAngles({180, 0, 0});
    marker.transform().SetLocalScale(Vector3{0.5f, 0.6f, 0.5f} * (1.0f / kGrown));
    MeshRenderer& arrow = marker.AddComponent<MeshRenderer>();
    arrow.shape = MeshShape::Cone;
    arrow.material().color = {1.0f, 0.85f, 0.2f, 1};
    marker.SetActive(false);

    root.AddComponentWith<FishComponent>([&](FishComponent& f) {
        f.levelZooController = &levelLabel;
        f.tutorialObject = &marker;
        f.stackableItem = &item;
        f.meshRenderers = {&renderer};
        f.swimmingRadius = t.swimmingRadius;
        f.fishBar = &bar;
    });
}

void Build(LevelBuild& b) {
    // `t = t`: clang 14, which builds the fuzz targets, cannot capture a structured binding.
    for (const auto& [name, t] : b.data.fishTemplates)
        b.assets.fishTemplates[name] = Prefab{"Fish " + name, [t = t](SceneObject& root) { BuildFishBody(root, t); }};
}
}  // namespace

extern const LevelSection kFishTemplatesSection{.key = "fishTemplates", .read = Read, .build = Build};
