// The tutorial's guide: a golden arrow in the world that leads the character to where the current
// step wants him and then hovers over the place, bobbing, and a marker on the screen over the
// place while he is near it. Built in every level (the tutorial's steps need one); with no target
// both stay hidden.
#include "level/level_section.h"
#include "platform/animation/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/pose.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "zones/window_quest_pointer.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    QuestPointerData& q = level.questPointer;
    ReadObject(value, [&](LevelFields& f) {
        f.Optional("arrowColor", q.arrowColor);
        f.Optional("arrowLength", q.arrowLength, kPositive);
        f.Optional("markerSize", q.markerSize, InRange(16, 512));
        f.Optional("markerColor", q.markerColor);
    });
}

// The arrow lies along its local +z from its origin to its tip: the pointer turns +z towards the
// target, and points it straight down while hovering.
Transform& Arrow(LevelBuild& b, const QuestPointerData& q, Transform& parent) {
    SceneObject& arrow = b.world.CreateObject("QuestArrow", &parent);
    Animator& animator = arrow.AddComponent<Animator>();
    arrow.AddComponentWith<PoseRig>([&](PoseRig& r) { r.animator = &animator; });
    SceneObject& bob = b.world.CreateObject("Bob", &arrow.transform());
    bob.AddComponent<PosePart>().role = PoseRole::Hover;
    const float l = q.arrowLength;
    b.Shape("Shaft", MeshShape::Cylinder, &bob.transform(), {0, 0, 0.3f * l}, {0.2f * l, 0.3f * l, 0.2f * l}, q.arrowColor, {90, 0, 0});
    b.Shape("Head", MeshShape::Cone, &bob.transform(), {0, 0, 0.55f * l}, {0.55f * l, 0.45f * l, 0.55f * l}, q.arrowColor, {90, 0, 0});
    arrow.SetActive(false);
    return arrow.transform();
}

RectTransform& Marker(LevelBuild& b, const QuestPointerData& q, Transform& parent) {
    SceneObject& canvas = b.world.CreateObject("QuestMarker", &parent);
    canvas.AddComponent<Canvas>().sortingOrder = 5;
    SceneObject& marker = b.world.CreateObject("Marker", &canvas.transform());
    RectTransform& rect = SizedRect(marker, {q.markerSize, q.markerSize});
    rect.pivot = {0.5f, 0.42f};  // the icon's ring round the point, its arrow head above
    Image& image = marker.AddComponent<Image>();
    image.sprite = "quest_target";
    image.color = q.markerColor;
    image.raycastTarget = false;
    marker.SetActive(false);
    return rect;
}

void Build(LevelBuild& b) {
    const QuestPointerData& q = b.data.questPointer;
    SceneObject& root = b.world.CreateObject("QuestPointer");
    Transform& arrow = Arrow(b, q, root.transform());
    RectTransform& marker = Marker(b, q, root.transform());
    b.handles.questPointer = &root.AddComponentWith<WindowQuestPointer>([&](WindowQuestPointer& p) {
        p.tutorialWorkPointer = &arrow;
        p.pointer = &marker;
        p.main = b.handles.camera;
        p.playerTransform = b.handles.player;
    });
}
}  // namespace

extern const LevelSection kQuestPointerSection{.key = "questPointer", .optional = true, .read = Read, .build = Build};
