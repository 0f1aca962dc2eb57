/*
 * Builds UI elements in a fresh world for each test and checks where they are laid out, which of
 * them takes a pointer press, and how labels follow and fade. Layout tests ask an element for its
 * rectangle on a given screen, in pixels with y growing upwards, and need no step. Pointer tests
 * need a UIEventSystem in the world: they queue mouse events on the input, step the world so that
 * the system handles them, then read click counters or the joystick. The fixture's helpers make
 * the elements and buttons and play a press and release.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/world_label.h"

namespace {
// Compares to a thousandth of a pixel, since anchors, pivots and scales are multiplied in float.
void ExpectRect(Rect r, Rect e) {
    EXPECT_NEAR(r.x, e.x, 1e-3f);
    EXPECT_NEAR(r.y, e.y, 1e-3f);
    EXPECT_NEAR(r.width, e.width, 1e-3f);
    EXPECT_NEAR(r.height, e.height, 1e-3f);
}

struct UITest : ::testing::Test {
    World world;
    Input& input = world.input();
    const Vector2 screen{1080, 1920};

    // The pivot keeps its default, the centre, so pos is where the middle of the element lands
    // relative to the anchor. Tests that stretch an element move anchorMax afterwards.
    RectTransform& Element(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
        SceneObject& o = world.CreateObject(name, parent);
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchor(anchor);
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return rt;
    }
    // Anchored at the bottom left, so without a parent centre is a screen pixel, and the button
    // reaches 100 px to each side and 50 px up and down. The handler keeps the pointer, so the
    // counter must outlive every click.
    Button& MakeButton(const char* name, Transform* parent, Vector2 centre, int* clicks) {
        RectTransform& rt = Element(name, parent, {0, 0}, centre, {200, 100});
        rt.gameObject().AddComponent<Image>();
        auto& b = rt.gameObject().AddComponent<Button>();
        b.onClick.Add([clicks] { ++*clicks; });
        return b;
    }
    // Press and release go into separate frames, so a click belongs to the frame of the second
    // step.
    void Tap(Vector2 down, Vector2 up) {
        input.QueueMouse(down, 0, true);
        world.Step(1.0f / 60.0f);
        input.QueueMouse(up, 0, false);
        world.Step(1.0f / 60.0f);
    }
};
}  // namespace

TEST_F(UITest, AnchorsOffsetsAndStretchPlaceElementsInPixels) {
    RectTransform& corner = Element("money", nullptr, {1, 1}, {-20, -30}, {300, 100});
    corner.pivot = {1, 1};
    // The anchor is the screen's top right corner, 1080 by 1920. The offset moves it to 1060 by
    // 1890, and the pivot makes that the element's own top right: 1060 - 300 = 760 and 1890 - 100
    // = 1790.
    ExpectRect(corner.GetScreenRect(screen), {760, 1790, 300, 100});

    RectTransform& bar = Element("bar", nullptr, {0, 0}, {0, 0}, {-40, 50});
    bar.anchorMax = {1, 0};  // stretched along the bottom, 20 px in from each side
    bar.pivot = {0.5f, 0};
    // Between separate anchors sizeDelta is added to the stretched span: 1080 - 40 = 1040 px wide,
    // while the height has no span and stays 50.
    ExpectRect(bar.GetScreenRect(screen), {20, 0, 1040, 50});

    RectTransform& fill = Element("fill", &bar.transform(), {0, 0.5f}, {10, 0}, {100, 20});
    fill.pivot = {0, 0.5f};
    // The parent's rectangle sets the anchor at {20, 25}, its left edge at mid height. The offset
    // gives x = 30, and half of the 20 px height below 25 gives y = 15.
    ExpectRect(fill.GetScreenRect(screen), {30, 15, 100, 20});
}

// A phone's notch above and its home indicator below: a root that fits the safe area lays its
// elements out inside it, in proportion on a screen of another size, and only such a root does.
TEST_F(UITest, ARootThatFitsTheSafeAreaLaysOutInsideIt) {
    input.SetScreenSize(1080, 1920);
    input.SetSafeAreaInsets({.left = 40, .bottom = 60, .right = 20, .top = 140});
    RectTransform& safe = Element("safe", nullptr, {0, 0}, {0, 0}, {0, 0});
    safe.anchorMax = {1, 1};
    safe.fitSafeArea = true;
    // The insets come off each side: 1080 - 40 - 20 = 1020 wide and 1920 - 60 - 140 = 1720 high.
    ExpectRect(safe.GetScreenRect(screen), {40, 60, 1020, 1720});
    RectTransform& gear = Element("gear", &safe.transform(), {0, 1}, {36, -44}, {124, 124});
    gear.pivot = {0, 1};
    // The safe area's top left is {40, 1780}, so the element's top is at 1780 - 44 = 1736 and its
    // bottom 124 px lower, at 1612.
    ExpectRect(gear.GetScreenRect(screen), {76, 1612, 124, 124});
    // The halved insets put the safe top at 960 - 70 = 890, hence y = 890 - 44 - 124 = 722. With
    // no Canvas above it, the element's own offset and size stay in full pixels.
    ExpectRect(gear.GetScreenRect({540, 960}), {56, 722, 124, 124});  // the insets halve with the screen
    gear.transform().SetParent(nullptr, false);
    ExpectRect(gear.GetScreenRect(screen), {36, 1752, 124, 124});  // the whole screen

    // Insets no phone has (more than half the screen, not a number) leave the whole screen.
    for (const Insets& odd : {Insets{.left = 600, .right = 600}, Insets{.bottom = -5, .top = std::nanf("")}}) {
        input.SetSafeAreaInsets(odd);
        ExpectRect(safe.GetScreenRect(screen), {0, 0, 1080, 1920});
    }
}

TEST_F(UITest, CanvasScalesOffsetsAndSizes) {
    SceneObject& root = world.CreateObject("canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // The scale blends the width ratio to 1080 and the height ratio to 1920. On 2160 by 1920 these
    // are 2 and 1, and an even match gives their geometric mean, the square root of 2, rather than
    // 1.5.
    const Case cases[] = {{{540, 960}, 0.5f, 0.5f}, {{1080, 2340}, 0.0f, 1.0f}, {{1080, 2340}, 1.0f, 2340.0f / 1920.0f},
                          {{2160, 1920}, 0.5f, 1.41421356f}};
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-5f);
    }
    canvas.matchWidthOrHeight = 0.5f;
    RectTransform& e = Element("e", &root.transform(), {0.5f, 0.5f}, {100, 0}, {200, 100});
    ExpectRect(e.GetScreenRect({540, 960}), {270, 455, 100, 50});  // centre 270 + 100 * 0.5, half size
}

TEST_F(UITest, LocalScaleShrinksAboutThePivotAndCarriesChildren) {
    RectTransform& panel = Element("panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform& icon = Element("icon", &panel.transform(), {1, 1}, {0, 0}, {100, 100});
    icon.pivot = {1, 1};
    // The centred panel spans 340 to 740 across and 760 to 1160 up, and the icon hangs from its
    // top right corner.
    ExpectRect(icon.GetScreenRect(screen), {640, 1060, 100, 100});
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});  // halfway through a pop-in
    ExpectRect(panel.GetScreenRect(screen), {440, 860, 200, 200});
    // The panel's corner has moved in to {640, 1060} and the icon is half its size, so its lower
    // left is 50 px from there in both directions.
    ExpectRect(icon.GetScreenRect(screen), {590, 1010, 50, 50});
    // The layout rectangle leaves the local scale out, so an animated scale does not disturb it.
    ExpectRect(icon.GetLayoutRect(screen), {640, 1060, 100, 100});
}

TEST_F(UITest, ImageFillIsClampedAndTextFormatsNumbersInPlace) {
    Image& image = world.CreateObject("pad").AddComponent<Image>();
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-0.1f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    image.SetFillAmount(0.3f);
    // Not a number fails every comparison, so a plain clamp could let it through; the last good
    // value has to remain.
    image.SetFillAmount(NAN);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.3f);

    Text& text = world.CreateObject("money").AddComponent<Text>();
    // INT_MIN has no positive counterpart in an int, so formatting that negates first would
    // overflow on it.
    for (int v : {0, 38, -7, INT_MAX, INT_MIN}) {
        text.SetText(v);
        EXPECT_EQ(text.text, std::to_string(v));
    }
    text.SetText("MAX");
    EXPECT_EQ(text.text, "MAX");
}

// Each condition is switched off while the other two hold, so each refusal has a single cause. The
// final count shows that only the first call reached the handler.
TEST_F(UITest, ClickFiresOnlyWhenInteractableEnabledAndActive) {
    int clicks = 0;
    Button& b = MakeButton("buy", nullptr, {100, 100}, &clicks);
    EXPECT_TRUE(b.Click());
    b.interactable = false;
    EXPECT_FALSE(b.Click());
    b.interactable = true;
    b.SetEnabled(false);
    EXPECT_FALSE(b.Click());
    b.SetEnabled(true);
    b.gameObject().SetActive(false);
    EXPECT_FALSE(b.Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, PressAndReleaseOnTheSameButtonClicks) {
    world.CreateObject("events").AddComponent<UIEventSystem>();
    int clicks = 0, other = 0;
    MakeButton("sound", nullptr, {200, 200}, &clicks);
    MakeButton("haptic", nullptr, {600, 200}, &other);
    // The button covers 100 to 300 across and 150 to 250 up, so both points lie inside it.
    Tap({210, 190}, {250, 230});  // moved, but still on it
    EXPECT_EQ(clicks, 1);
    // Neither button may click: the first lost the release and the second never had the press.
    Tap({200, 200}, {600, 200});  // dragged off onto another button
    Tap({600, 600}, {200, 200});  // began elsewhere
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 0);
    // Both events wait in the queue for one step, so looking only at the button's state at the end
    // of the frame would miss the tap.
    input.QueueMouse({200, 200}, 0, true);  // a tap within one frame
    input.QueueMouse({200, 200}, 0, false);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(clicks, 2);
}

// A recording names the buttons clicked in each frame; its replay clicks them by name where the
// pointer's click would have happened, only while such a button could be clicked.
TEST_F(UITest, ClicksAreNamedByFrameAndTapsClickByName) {
    UIEventSystem& events = world.CreateObject("events").AddComponent<UIEventSystem>();
    int sound = 0, hidden = 0;
    MakeButton("sound", nullptr, {200, 200}, &sound);
    Button& off = MakeButton("haptic", nullptr, {600, 200}, &hidden);
    off.gameObject().SetActive(false);

    Tap({200, 200}, {200, 200});
    EXPECT_EQ(sound, 1);
    // The frame count still names the frame just stepped, the one that handled the release.
    ASSERT_EQ(events.ClickedIn(world.frameCount()).size(), 1u);
    EXPECT_EQ(events.ClickedIn(world.frameCount())[0], "sound");
    EXPECT_TRUE(events.ClickedIn(world.frameCount() - 1).empty());  // the press's frame clicked nothing

    events.QueueTap("sound");
    events.QueueTap("haptic");   // not active: no click, a warning
    events.QueueTap("nothing");
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(sound, 2);
    EXPECT_EQ(hidden, 0);
    // Three taps were queued but only one name is recorded, so refused taps leave no trace in the
    // frame's list.
    ASSERT_EQ(events.ClickedIn(world.frameCount()).size(), 1u);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(sound, 2) << "a tap clicks once";
    EXPECT_TRUE(events.ClickedIn(world.frameCount()).empty());
}

TEST_F(UITest, TheTopElementTakesThePress) {
    world.CreateObject("events").AddComponent<UIEventSystem>();
    int low = 0, high = 0;
    SceneObject& back = world.CreateObject("back canvas");
    back.AddComponent<Canvas>().sortingOrder = 5;
    SceneObject& front = world.CreateObject("front canvas");  // later in the scene, but sorted lower
    front.AddComponent<Canvas>().sortingOrder = 0;
    // The names run against the order: the back canvas was made first but sorts at 5, so its
    // button is the one on top and counts into high.
    MakeButton("a", &back.transform(), {200, 200}, &high);
    MakeButton("b", &front.transform(), {200, 200}, &low);
    Tap({200, 200}, {200, 200});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);

    // A picture laid over a button in the same canvas catches the press; one that ignores presses does not.
    RectTransform& cover = Element("cover", &back.transform(), {0, 0}, {200, 200}, {50, 50});
    Image& coverImage = cover.gameObject().AddComponent<Image>();
    Tap({200, 200}, {200, 200});
    // The picture has no button of its own, yet the press must not fall through to the one
    // beneath.
    EXPECT_EQ(high, 1);
    coverImage.raycastTarget = false;
    Tap({200, 200}, {200, 200});
    EXPECT_EQ(high, 2);
}

TEST_F(UITest, LabelsInsideAButtonClickTheButton) {
    world.CreateObject("events").AddComponent<UIEventSystem>();
    int clicks = 0;
    Button& b = MakeButton("close", nullptr, {300, 300}, &clicks);
    // The label lies over the button's centre and is hit first. Being its child, unlike the cover
    // laid beside a button above, it passes the click up to it.
    RectTransform& label = Element("label", &b.transform(), {0.5f, 0.5f}, {0, 0}, {150, 60});
    label.gameObject().AddComponent<Text>().text = "Close";
    Tap({300, 300}, {300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, PressesOnTheUIDoNotSteerTheJoystick) {
    world.CreateObject("events").AddComponent<UIEventSystem>();
    Joystick& stick = world.CreateObject("stick").AddComponent<Joystick>();
    int clicks = 0;
    Button& b = MakeButton("settings", nullptr, {100, 1800}, &clicks);
    b.interactable = false;  // greyed out, but still in the way
    input.QueueMouse({100, 1800}, 0, true);
    // A call with only a position moves the pointer without changing the button. The drag of 300
    // px leaves the UI but belongs to a press that began on it, so the stick stays at zero.
    input.QueueMouse({100, 1500});
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    input.QueueMouse({100, 1500}, 0, false);
    // A new press on bare screen, dragged 100 px up, must steer again: the block lasts only as
    // long as the press that caused it.
    input.QueueMouse({500, 500}, 0, true);
    input.QueueMouse({500, 600});
    world.Step(1.0f / 60.0f);
    EXPECT_GT(stick.Vertical(), 0.5f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UITest, WorldSpaceElementsAreNotHitAndTheFilterGoesWithTheSystem) {
    UIEventSystem& events = world.CreateObject("events").AddComponent<UIEventSystem>();
    SceneObject& pads = world.CreateObject("pad canvas");
    pads.AddComponent<Canvas>().worldSpace = true;
    RectTransform& ring = Element("ring", &pads.transform(), {0, 0}, {100, 100}, {200, 200});
    ring.gameObject().AddComponent<Image>();
    EXPECT_FALSE(ring.IsScreenSpace());
    // The ring would cover 0 to 200 both ways if it were laid out on the screen, so only its
    // canvas being in world space keeps it from being found.
    EXPECT_EQ(events.TopElementAt({100, 100}), nullptr);
    // The enabled system has put itself in as the input's pointer filter, and disabling it must
    // take it out again.
    EXPECT_EQ(input.pointerFilter(), &events);
    events.SetEnabled(false);
    EXPECT_EQ(input.pointerFilter(), nullptr);
}

TEST_F(UITest, WorldLabelFollowsItsTargetAfterTheGamesLateUpdate) {
    SceneObject& fish = world.CreateObject("fish");
    fish.transform().SetPosition({1, 0, 1});
    WorldLabel& label = world.CreateObject("level label").AddComponent<WorldLabel>();
    label.offset = {0, 1.5f, 0};
    world.Step(0.1f);
    EXPECT_EQ(label.transform().position(), Vector3(0, 0, 0));  // no target: stays
    label.target = &fish.transform();
    // The target moves before the step, and the label has to catch up within that same step,
    // ending at the new position plus its offset.
    fish.transform().SetPosition({4, 0, 2});
    world.Step(0.1f);
    EXPECT_EQ(label.transform().position(), Vector3(4, 1.5f, 2));

    SceneObject& camObj = world.CreateObject("cam");
    camObj.transform().SetPosition({4, 1.5f, -8});
    Camera& cam = camObj.AddComponent<Camera>();
    // The camera shares the label's x and y and stands 10 units behind it along z, so the point
    // falls on the centre of the 1080 by 1920 screen, with the distance ahead in z.
    Vector3 s = label.ScreenPoint(cam);
    EXPECT_NEAR(s.x, 540.0f, 1e-3f);
    EXPECT_NEAR(s.y, 960.0f, 1e-3f);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
}

TEST_F(UITest, WorldLabelsFadeOutWithDistanceUnlessTheyNeverFade) {
    WorldLabel& label = world.CreateObject("level label").AddComponent<WorldLabel>();
    label.fadeStartDistance = 20.0f;
    label.fadeEndDistance = 30.0f;
    // Between the two distances the alpha falls in a straight line: at 25 it is (30 - 25) / (30 -
    // 20) = 0.5. Outside them it stays at 1 or 0.
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {20.0f, 1.0f}, {25.0f, 0.5f}, {30.0f, 0.0f}, {300.0f, 0.0f}};
    for (const auto& [distance, alpha] : cases) EXPECT_NEAR(label.DistanceFade(distance), alpha, 1e-6f) << distance;
    EXPECT_GT(label.DistanceFade(22.0f), label.DistanceFade(28.0f));
    // An end distance of zero turns fading off; treated as an ordinary limit, it would make the
    // label invisible at 300.
    label.fadeEndDistance = 0.0f;
    EXPECT_EQ(label.DistanceFade(300.0f), 1.0f);
}
