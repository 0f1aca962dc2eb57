/*
 * Places a marker at a screen point with SetScreenPosition, reads its rectangle back with
 * GetScreenRect and recomputes the pivot from it, so the two conversions are checked against each
 * other.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

// A marker put over a point of the screen lands with its pivot there, however it is anchored,
// whatever the canvas scale and whatever its parent's pop-in scale.
TEST(RectTransformScreenPosition, ThePivotIsDrawnAtTheScreenPoint) {
    World world;
    SceneObject& root = world.CreateObject("canvas");
    root.AddComponent<Canvas>();
    SceneObject& panelObject = world.CreateObject("panel", &root.transform());
    RectTransform& panel = panelObject.AddComponent<RectTransform>();
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 1};
    // With stretched anchors the size is relative to the parent, so the panel is 100 units smaller
    // each way and its corners differ from the canvas corners.
    panel.sizeDelta = {-100, -100};
    RectTransform& marker = world.CreateObject("marker", &panelObject.transform()).AddComponent<RectTransform>();
    marker.sizeDelta = {80, 80};

    struct Case {
        Vector2 screen, point, anchor, pivot;
        float panelScale;
    };
    const Case cases[] = {
        {{1080, 1920}, {300, 1200}, {0.5f, 0.5f}, {0.5f, 0.5f}, 1.0f},
        {{540, 960}, {10, 20}, {0, 0}, {0.5f, 0.0f}, 1.0f},
        {{1080, 2340}, {900, 100}, {1, 1}, {1, 1}, 0.5f},
    };
    for (const Case& c : cases) {
        marker.SetAnchor(c.anchor);
        marker.pivot = c.pivot;
        // The scale is set before placing the marker because the conversion depends on it. With
        // pivot {1, 1}, x + width must come to 900.
        panelObject.transform().SetLocalScale({c.panelScale, c.panelScale, 1});
        marker.SetScreenPosition(c.point, c.screen);
        const Rect r = marker.GetScreenRect(c.screen);
        EXPECT_NEAR(r.x + r.width * c.pivot.x, c.point.x, 1e-2f);
        EXPECT_NEAR(r.y + r.height * c.pivot.y, c.point.y, 1e-2f);
    }
}
