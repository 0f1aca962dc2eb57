// The HUD as screens of the game states, with the UI manager that opens and closes them: the Game
// screen holds what the player uses while playing (the money, the vibration button, the settings)
// and the Pause screen, shown while a zone's intro holds the game in Pause, a banner with the name
// of the zone just opened. The file's "uiScreens" key sets the banner's look; the screens are
// built whatever it says.
#include "framework/game_state_id.h"
#include "framework/ui_screens/ui_manager.h"
#include "framework/ui_screens/ui_screen.h"
#include "level/level_section.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "zones/zone_intro_screen.h"

namespace {
constexpr Vector2 kBanner{780, 230};

void Read(const LevelReader& value, LevelData& level) {
    ReadObject(value, [&](LevelFields& f) {
        f.Optional("pause", [&](const LevelReader& pause) {
            PauseScreenData& p = level.pauseScreen;
            ReadObject(pause, [&](LevelFields& g) {
                g.Optional("caption", p.caption);
                g.Optional("top", p.top, InRange(0, 1600));
                g.Optional("color", p.color);
                g.Optional("textColor", p.textColor);
                g.Optional("captionColor", p.captionColor);
            });
        });
    });
}

// A screen's object and its visual root, the first child, which opening shows and closing hides.
template <class Screen>
Screen& ScreenOf(LevelBuild& b, const char* name, Tolvar::GameStateID state, Transform*& root) {
    SceneObject& o = b.world.CreateObject(name);
    root = &b.world.CreateObject("Screen", &o.transform()).transform();
    return o.AddComponentWith<Screen>([&](Screen& s) {
        s.shouldOpenWithState = true;
        s.statesToOpenWith = {state};
    });
}

Text& Line(LevelBuild& b, Transform& parent, const char* name, float y, float height, float size, Color color, const std::string& text) {
    SceneObject& o = b.world.CreateObject(name, &parent);
    RectTransform& r = o.AddComponent<RectTransform>();
    r.SetAnchor({0.5f, 1});
    r.pivot = {0.5f, 1};
    r.anchoredPosition = {0, -y};
    r.sizeDelta = {kBanner.x - 40, height};
    Text& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
}

void Build(LevelBuild& b) {
    b.world.CreateObject("UIManager").AddComponent<Tolvar::UIManager>();

    Transform* gameRoot = nullptr;
    ScreenOf<Tolvar::UIScreen>(b, "GameScreen", Tolvar::GameStateID::Game, gameRoot);
    for (SceneObject* part : b.handles.gameScreenParts) part->transform().SetParent(gameRoot, false);

    const PauseScreenData& p = b.data.pauseScreen;
    Transform* pauseRoot = nullptr;
    ZoneIntroScreen& pause = ScreenOf<ZoneIntroScreen>(b, "PauseScreen", Tolvar::GameStateID::Pause, pauseRoot);
    pauseRoot->gameObject().AddComponent<Canvas>().sortingOrder = 15;
    SpanSafeArea(pauseRoot->gameObject());
    SceneObject& banner = b.world.CreateObject("Banner", pauseRoot);
    RectTransform& rect = banner.AddComponent<RectTransform>();
    rect.SetAnchor({0.5f, 1});
    rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {0, -p.top};
    rect.sizeDelta = kBanner;
    Image& back = banner.AddComponent<Image>();
    back.color = p.color;
    back.raycastTarget = false;
    Line(b, banner.transform(), "Caption", 28, 64, 50, p.captionColor, p.caption);
    pause.title = &Line(b, banner.transform(), "Title", 96, 110, 84, p.textColor, "");
    for (const ZoneData& z : b.data.zones) pause.titles.push_back({z.level, z.title});
    b.handles.pauseTitle = pause.title;
}
}  // namespace

extern const LevelSection kUiScreensSection{.key = "uiScreens", .optional = true, .read = Read, .build = Build};
