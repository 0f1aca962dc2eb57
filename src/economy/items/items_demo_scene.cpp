/*
 * Builds the demo scene in code, from the camera and event system down to one row of amount label
 * and button per kind. A table drives the rows, and two helpers attach the rectangles and texts.
 * The ItemsDemo component is created before the rows so that each row can hand it its amount
 * label; the buttons follow once the loop is done.
 */
#include "economy/items/items_demo_scene.h"

#include <string>

#include "economy/items/items_demo.h"
#include "platform/camera/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace Snippets::Items::Demo {

namespace {
struct Row {
    // Has to equal the id of an item kind: ItemsDemo looks the amount up by it and leaves the
    // label at its initial "0" when nothing is found.
    const char* id;
    const char* caption;
    const char* button;
};
// One row per kind, top to bottom: its amount, and the button that makes more of it.
constexpr Row kRows[] = {
    {"stone", "Stone", "Get stone"},
    {"wood", "Wood", "Get wood"},
    {"pickaxe", "Pickaxe", "Craft pickaxe"},
};

RectTransform& Place(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchor(anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Text& Label(World& world, Transform& parent, const char* name, const std::string& text, float fontSize, TextAnchor alignment) {
    SceneObject& object = world.CreateObject(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    // Anchors at the parent's opposite corners with a zero sizeDelta stretch the text over the
    // whole parent, so the parent's rectangle alone sets its size.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    // The text covers its parent, so it must let pointer hits through to what lies beneath, such
    // as a button's image.
    label.raycastTarget = false;
    return label;
}
}  // namespace

void BuildItemsDemoScene(World& world) {
    SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetLocalPosition({0, 1, -10});
    cameraObject.AddComponent<Camera>();

    world.CreateObject("EventSystem").AddComponent<UIEventSystem>();

    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& title = world.CreateObject("Title", &canvas.transform());
    Place(title, {0.5f, 1}, {0, -180}, {900, 120});
    Label(world, title.transform(), "Text", "Items demo", 72, TextAnchor::MiddleCenter);

    ItemsDemo& demo = world.CreateObject("ItemsDemo").AddComponent<ItemsDemo>();
    Button* buttons[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Row& row = kRows[i];
        // Rows go down 300 units at a time: y is 360, 60 and -240 for i = 0, 1 and 2.
        const float y = 360.0f - 300.0f * static_cast<float>(i);

        SceneObject& count = world.CreateObject(std::string(row.caption) + "Count", &canvas.transform());
        Place(count, {0.5f, 0.5f}, {-250, y}, {420, 140});
        Label(world, count.transform(), "Caption", row.caption, 56, TextAnchor::MiddleLeft);
        Text& amount = Label(world, count.transform(), "Amount", "0", 64, TextAnchor::MiddleRight);
        demo.countLabels.push_back({row.id, &amount});

        SceneObject& buttonObject = world.CreateObject(std::string(row.caption) + "Button", &canvas.transform());
        Place(buttonObject, {0.5f, 0.5f}, {230, y}, {420, 160});
        buttonObject.AddComponent<Image>().color = {0.18f, 0.45f, 0.8f, 1};
        buttons[i] = &buttonObject.AddComponent<Button>();
        Label(world, buttonObject.transform(), "Text", row.button, 48, TextAnchor::MiddleCenter);
    }
    // The indices follow the order of kRows; reordering the table alone would put an action behind
    // the wrong caption.
    demo.getStoneButton = buttons[0];
    demo.getWoodButton = buttons[1];
    demo.craftPickaxeButton = buttons[2];
}

}  // namespace Snippets::Items::Demo
