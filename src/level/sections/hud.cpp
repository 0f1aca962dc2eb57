// Input and the screen overlay: the on-screen joystick, the UI event system, and the money label
// with the system that counts it. The file's "moneyLabel" key sets the count's pace; the HUD is
// built early, before the character, whose state machine takes the joystick.
#include "economy/money_counter.h"
#include "level/level_section.h"
#include "platform/input/joystick.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace {
void ReadMoneyLabel(const LevelReader& value, LevelData& level) {
    ReadObject(value, [&](LevelFields& f) { f.Required("addMoneyDuration", level.moneyLabel.addMoneyDuration, InRange(0, 10)); });
}

void Build(LevelBuild& b) {
    SceneObject& input = b.world.CreateObject("Input");
    b.handles.joystick = &input.AddComponent<Joystick>();
    input.AddComponent<UIEventSystem>();

    // The money pill at the top right: a coin and the amount.
    SceneObject& hud = b.world.CreateObject("HUD");
    hud.AddComponent<Canvas>();
    SpanSafeArea(hud);
    b.handles.gameScreenParts.push_back(&hud);
    SceneObject& pill = b.world.CreateObject("Money", &hud.transform());
    RectTransform& pillRect = pill.AddComponent<RectTransform>();
    pillRect.SetAnchor({1, 1});
    pillRect.pivot = {1, 1};
    pillRect.anchoredPosition = {-36, -44};
    pillRect.sizeDelta = {380, 124};
    Image& pillImage = pill.AddComponent<Image>();
    pillImage.color = {0.1f, 0.16f, 0.3f, 0.55f};
    pillImage.raycastTarget = false;
    SceneObject& coin = b.world.CreateObject("Coin", &pill.transform());
    RectTransform& coinRect = coin.AddComponent<RectTransform>();
    coinRect.SetAnchor({0, 0.5f});
    coinRect.anchoredPosition = {62, 0};
    coinRect.sizeDelta = {96, 96};
    Image& coinImage = coin.AddComponent<Image>();
    coinImage.sprite = "circle";
    coinImage.color = {1.0f, 0.8f, 0.15f, 1};
    coinImage.raycastTarget = false;
    SceneObject& amount = b.world.CreateObject("Amount", &pill.transform());
    RectTransform& amountRect = amount.AddComponent<RectTransform>();
    amountRect.anchorMin = {0.33f, 0};
    amountRect.anchorMax = {1, 1};
    amountRect.sizeDelta = {-30, 0};
    Text& amountText = amount.AddComponent<Text>();
    amountText.text = "0";
    amountText.fontSize = 72;
    amountText.alignment = TextAnchor::MiddleRight;
    amountText.raycastTarget = false;
    b.handles.moneyText = &amountText;

    b.SystemObject("MoneyCounter").AddComponentWith<MoneyCounter>([&](MoneyCounter& m) {
        m.moneyText = &amountText;
        Configure(m, b.data.moneyLabel);
    });
}
}  // namespace

extern const LevelSection kHudSection{.build = Build};
extern const LevelSection kMoneyLabelSection{.key = "moneyLabel", .read = ReadMoneyLabel};
