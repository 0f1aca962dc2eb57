// The settings: the gear at the top left of the screen folds out a column of switches (sound,
// haptics, a link to the game's page when the file gives one, close), and the sound follows the
// sound switch whether or not the panel was ever opened. The file's "settings" key holds only the
// link's address; the rest is the screen's layout.
#include "feedback/open_url_button_component.h"
#include "feedback/setting_button.h"
#include "feedback/settings_ui.h"
#include "feedback/sound_settings_listener.h"
#include "level/level_section.h"
#include "platform/scene/world.h"
#include "platform/services/web_browser.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {
using namespace Snippets::Settings;

// Sizes in the canvas's reference pixels (1080 x 1920); the gear lines up with the money panel.
// Every button is at least 124 across: about 49 CSS pixels on a phone 390 CSS pixels wide, above
// the 48 a finger needs.
constexpr float kMargin = 36, kTop = 44, kGear = 124, kItem = 124, kStep = 140;
constexpr Color kBacking{0.1f, 0.16f, 0.3f, 0.55f};
// Folded out, the panel and its icons fade up to full alpha; folded, they start invisible.
constexpr Color kPanel{0.12f, 0.2f, 0.36f, 0.0f}, kIcon{1, 1, 1, 0.0f};

void Read(const LevelReader& value, LevelData& level) {
    std::string& url = level.settings.link._url;
    ReadObject(value, [&](LevelFields& f) {
        f.Optional("url", url);
        f.Check([&](const LevelReader& o) {
            if (!url.empty() && !IsOpenableUrl(url)) o.Member("url").Fail("must be an http:// or https:// address");
        });
    });
}

RectTransform& Place(SceneObject& o, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    RectTransform& r = o.AddComponent<RectTransform>();
    r.SetAnchor(anchor);
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

Image& Picture(SceneObject& o, const char* sprite, Color color) {
    Image& image = o.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

// One switch of the panel: the button's own image is its icon, which the panel swaps on a flip.
Button& Item(LevelBuild& b, Transform& panel, const char* name, int row, const char* sprite, std::vector<Image*>& faded) {
    SceneObject& o = b.world.CreateObject(name, &panel);
    Place(o, {0.5f, 1}, {0.5f, 1}, {0, -(kStep - kItem) / 2 - kStep * static_cast<float>(row)}, {kItem, kItem});
    faded.push_back(&Picture(o, sprite, kIcon));
    return o.AddComponent<Button>();
}

void Build(LevelBuild& b) {
    b.world.CreateObject("Sound").AddComponent<SoundSettingsListener>();

    SceneObject& root = b.world.CreateObject("Settings");
    root.AddComponent<Canvas>().sortingOrder = 10;
    SpanSafeArea(root);
    b.handles.gameScreenParts.push_back(&root);

    SceneObject& gear = b.world.CreateObject("SettingsButton", &root.transform());
    Place(gear, {0, 1}, {0, 1}, {kMargin, -kTop}, {kGear, kGear});
    Picture(gear, "circle", kBacking);
    Button& gearButton = gear.AddComponent<Button>();
    SceneObject& gearIcon = b.world.CreateObject("Icon", &gear.transform());
    RectTransform& iconRect = gearIcon.AddComponent<RectTransform>();
    iconRect.anchorMin = {0, 0};
    iconRect.anchorMax = {1, 1};
    iconRect.sizeDelta = {-32, -32};
    Picture(gearIcon, "settings", Color::white()).raycastTarget = false;

    const bool link = !b.data.settings.link._url.empty();
    const int rows = link ? 4 : 3;
    SceneObject& panel = b.world.CreateObject("Panel", &root.transform());
    Place(panel, {0, 1}, {0, 1}, {kMargin - (kStep - kGear) / 2, -kTop - kGear - 24}, {kStep, kStep * static_cast<float>(rows)});
    std::vector<Image*> faded{&Picture(panel, "", kPanel)};
    Button& sound = Item(b, panel.transform(), "Sound", 0, "sound_on", faded);
    Button& haptic = Item(b, panel.transform(), "Haptics", 1, "haptic_on", faded);
    if (link) {
        Button& page = Item(b, panel.transform(), "Link", 2, "link", faded);
        page.gameObject().AddComponentWith<OpenURLButtonComponent>(
            [&](OpenURLButtonComponent& c) { c.configuration = b.data.settings.link; });
    }
    Button& close = Item(b, panel.transform(), "Close", rows - 1, "close", faded);
    panel.AddComponentWith<SettingsUI>([&](SettingsUI& s) {
        s._soundButton = &sound;
        s._hapticButton = &haptic;
        s._closeButton = &close;
    });
    panel.SetActive(false);

    SettingButton& fold = gear.AddComponentWith<SettingButton>([&](SettingButton& s) { s.images = faded; });
    gearButton.onClick.Add(&fold, &SettingButton::Show);
    close.onClick.Add(&fold, &SettingButton::Show);
}
}  // namespace

extern const LevelSection kSettingsSection{.key = "settings", .optional = true, .read = Read, .build = Build};
