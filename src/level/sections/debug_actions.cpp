// The debug buttons for trying out the economy: +100 money and +1 fish level, under the money
// panel. They stay hidden until the front end's debug overlay shows them (LevelHandles::
// debugActions), and, like the actions behind them, save nothing by themselves.
#include "feedback/cheat.h"
#include "level/level_section.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {
Button& DebugButton(LevelBuild& b, Transform& parent, const char* name, const char* caption, float y, Color color) {
    SceneObject& o = b.world.CreateObject(name, &parent);
    RectTransform& r = o.AddComponent<RectTransform>();
    r.SetAnchor({1, 1});
    r.pivot = {1, 1};
    r.anchoredPosition = {-36, y};
    r.sizeDelta = {380, 124};
    o.AddComponent<Image>().color = color;
    Button& button = o.AddComponent<Button>();
    SceneObject& label = b.world.CreateObject("Text", &o.transform());
    RectTransform& labelRect = label.AddComponent<RectTransform>();
    labelRect.anchorMin = {0, 0};
    labelRect.anchorMax = {1, 1};
    labelRect.sizeDelta = {0, 0};
    Text& text = label.AddComponent<Text>();
    text.text = caption;
    text.fontSize = 44;
    text.raycastTarget = false;
    return button;
}

void Build(LevelBuild& b) {
    Cheat& cheat = b.SystemObject("Cheat").AddComponent<Cheat>();
    SceneObject& panel = b.world.CreateObject("DebugActions");
    panel.AddComponent<Canvas>().sortingOrder = 20;
    SpanSafeArea(panel);
    DebugButton(b, panel.transform(), "AddMoney", "+100 money", -480, {0.85f, 0.4f, 0.1f, 0.92f}).onClick.Add(&cheat, &Cheat::AddMoney);
    DebugButton(b, panel.transform(), "AddFishLevel", "+1 fish level", -620, {0.5f, 0.28f, 0.78f, 0.92f})
        .onClick.Add(&cheat, &Cheat::AddFishLevel);
    panel.SetActive(false);
    b.handles.debugActions = &panel;
}
}  // namespace

extern const LevelSection kDebugActionsSection{.build = Build};
