// Values that more than one section holds: boxes local to their owner, and stacks.
#include "level/level_section.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

// Only the size is compulsory, and it must be positive; the centre may be left out.
void ReadValue(const LevelReader& value, LocalBoxData& box) {
    ReadObject(value, [&](LevelFields& f) {
        f.Optional("center", box.center);
        f.Required("size", box.size, kPositive);
    });
}

void PropFields(LevelFields& f, PropData& p) {
    f.Required("name", p.name);
    f.Required("shape", p.shape);
    f.Required("position", p.position);
    f.Optional("scale", p.scale, kPositive);
    f.Optional("euler", p.euler);
    f.Required("color", p.color);
}

// The size must be positive, as BuildWall hands it to a BoxCollider unchanged.
void WallFields(LevelFields& f, BlockingEdgeData& e) {
    f.Required("name", e.name);
    f.Required("center", e.center);
    f.Required("size", e.size, kPositive);
    f.Optional("rotationY", e.rotationY);
}

// The wall is a collider with nothing drawn. For a blocking edge, LevelSolids measures the same
// centre, size and turn about y, so a change to the pose here has to be matched there.
SceneObject& BuildWall(const LevelBuild& b, const BlockingEdgeData& e, Transform* parent, int layer) {
    SceneObject& o = b.Object(e.name, parent, e.center, {0, e.rotationY, 0});
    o.layer = layer;
    o.AddComponentWith<BoxCollider>([&](BoxCollider& c) { c.size = e.size; });
    return o;
}

// Only the kinds in this list can be named in a level; a new ZooType has to be added here too.
void ReadValue(const LevelReader& value, ZooType& out) {
    static constexpr ZooType kKinds[] = {ZooType::cat, ZooType::dog, ZooType::beaver};
    ReadNamed(value, out, kKinds, "animal kinds");
}

// Returns the rect so that the caller can go on to set its pivot and position, as the pad captions
// do.
RectTransform& SizedRect(SceneObject& o, Vector2 size) {
    RectTransform& r = o.AddComponent<RectTransform>();
    r.sizeDelta = size;
    return r;
}

// With the anchors at opposite corners, sizeDelta is added to the parent's size, so zero makes the
// rect fill it exactly.
void SpanSafeArea(SceneObject& root) {
    RectTransform& r = root.AddComponent<RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    r.fitSafeArea = true;
}

// Each name sets one bit, so layers 1 and 3 give 2 | 8 = 10 and a repeated name changes nothing.
// At least one name is needed.
void ReadLayerMask(const LevelReader& value, int& mask) {
    int out = 0;
    ReadEach(value, 1, "layer name", [&](const LevelReader& name) {
        const int layer = LevelLayers::FromName(name.AsString());
        // Fail must not return: a negative layer would make the shift below undefined.
        if (layer < 0) name.Fail("names an unknown layer \"" + name.AsString() + "\" (layers: " + LevelLayers::Names() + ")");
        out |= 1 << layer;
    });
    mask = out;
}

void StackFields(LevelFields& f, Vector3& anchor, StackConfiguration& stack) {
    f.Required("anchor", anchor);
    f.Required("size", [&](const LevelReader& size) {
        if (!size.IsArray() || size.Size() != 3) size.Fail("must be an array of 3 integers [x, y, z], each in [1, " + std::to_string(kMaxStackCells) + "]");
        // Each side within the cap keeps the product of the three exact.
        stack.size = {size.At(0).AsInt(1, kMaxStackCells), size.At(1).AsInt(1, kMaxStackCells), size.At(2).AsInt(1, kMaxStackCells)};
        // Sides that pass one by one can still make too large a grid: one at the cap and another
        // of 2 hold twice the cap.
        if (stack.CellCount() > kMaxStackCells) size.Fail("must hold at most " + std::to_string(kMaxStackCells) + " cells");
    });
    f.Required("intervals", stack.intervals);
    // More than the largest grid holds would change nothing, and maxElement + 1 must stay exact.
    f.Required("maxElement", stack.maxElement, InRange(0, kMaxStackCells - 1));
    f.Optional("strang", stack.strang, kNonNegative);
    f.Optional("isCustomScale", stack.isCustomScale);
    f.Optional("isDisableAfterStack", stack.isDisableAfterStack);
    // The key's presence turns the custom rotation on, so the flag and the angles are set
    // together.
    f.Optional("customLocalRotation", [&](const LevelReader& rotation) {
        stack.IsCustomLocalRotate = true;
        stack.localRotation = rotation.AsVec3();
    });
    f.Optional("toLocalRotationSpeed", stack.toLocalRotationSpeed, kNonNegative);
}
