// Vibration: the system that keeps the haptic pulse's switch, and its button in the HUD's top left
// corner, whose icon shows whether vibration is on.
#include "feedback/vibration_system.h"
#include "level/level_section.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {
// Read takes the button's place and size from the file, and Build makes a canvas with a round
// button and an icon inside it, then gives both to the vibration system. The canvas also goes into
// gameScreenParts, which the uiScreens section's Build walks once to move the parts under the Game
// screen, so this section has to build before that one.
void Read(const LevelReader& value, LevelData& level) {
    VibrationButtonData& d = level.vibrationButton;
    ReadObject(value, [&](LevelFields& f) {
        f.Optional("position", d.position, kNonNegative);
        f.Optional("size", d.size, InRange(16, 512));
    });
}

void Build(LevelBuild& b) {
    const VibrationButtonData& d = b.data.vibrationButton;
    SceneObject& hud = b.world.CreateObject("VibrationHUD");
    hud.AddComponent<Canvas>();
    SpanSafeArea(hud);
    b.handles.gameScreenParts.push_back(&hud);
    SceneObject& buttonObject = b.world.CreateObject("VibrationButton", &hud.transform());
    RectTransform& rect = buttonObject.AddComponent<RectTransform>();
    rect.SetAnchor({0, 1});
    rect.pivot = {0, 1};
    // Anchor and pivot are the top left corner and y grows upwards, so the distance down is
    // negated: a position of {30, 40} becomes {30, -40}.
    rect.anchoredPosition = {d.position.x, -d.position.y};
    rect.sizeDelta = {d.size, d.size};
    Image& back = buttonObject.AddComponent<Image>();
    back.sprite = "round";
    back.color = {0.1f, 0.16f, 0.3f, 0.55f};
    Button& button = buttonObject.AddComponent<Button>();

    SceneObject& iconObject = b.world.CreateObject("Icon", &buttonObject.transform());
    RectTransform& iconRect = iconObject.AddComponent<RectTransform>();
    iconRect.sizeDelta = {d.size * 0.7f, d.size * 0.7f};
    Image& icon = iconObject.AddComponent<Image>();
    icon.color = {1, 1, 1, 0.95f};
    // The icon lies over the button, so it must not catch the presses meant for it.
    icon.raycastTarget = false;

    b.SystemObject("VibrationSystem").AddComponentWith<VibrationSystem>([&](VibrationSystem& v) {
        v.ImageVibration = &icon;
        v.ButtonVibration = &button;
        icon.sprite = v.EnableVibration;
    });
    b.handles.vibrationButton = &button;
}
}  // namespace

extern const LevelSection kVibrationButtonSection{.key = "vibrationButton", .optional = true, .read = Read, .build = Build};
