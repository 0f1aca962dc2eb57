#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"

namespace {
// An axis-aligned scale and shift: what the local scales up the chain do to a point.
struct Affine {
    Vector2 s{1.0f, 1.0f};
    Vector2 o{};
    Vector2 Apply(Vector2 p) const { return {p.x * s.x + o.x, p.y * s.y + o.y}; }
};

// What an element with no RectTransform above it lies in, on a screen of this size: the whole
// screen, or the part of it inside the insets of the world's screen.
Rect TopRect(const RectTransform& rt, Vector2 screen) {
    const Rect whole{0.0f, 0.0f, screen.x, screen.y};
    if (!rt.fitSafeArea) return whole;
    const Input& in = rt.world().input();
    const Rect safe = in.safeArea();
    const float sx = screen.x / static_cast<float>(in.screenWidth()), sy = screen.y / static_cast<float>(in.screenHeight());
    return {safe.x * sx, safe.y * sy, safe.width * sx, safe.height * sy};
}

void Layout(const RectTransform& rt, Vector2 screen, Rect& layout, Affine& map);

// The rectangle an element is laid out in, and what the scales above it do.
void ParentLayout(const RectTransform& rt, Vector2 screen, Rect& parent, Affine& parentMap) {
    if (const RectTransform* p = rt.ParentRect()) Layout(*p, screen, parent, parentMap);
    else parent = TopRect(rt, screen);
}

void Layout(const RectTransform& rt, Vector2 screen, Rect& layout, Affine& map) {
    Rect parent;
    Affine parentMap;
    ParentLayout(rt, screen, parent, parentMap);

    const Canvas* canvas = Canvas::Of(rt.gameObject());
    const float k = canvas ? canvas->ScaleFactor(screen) : 1.0f;
    const float ax0 = parent.x + parent.width * rt.anchorMin.x, ax1 = parent.x + parent.width * rt.anchorMax.x;
    const float ay0 = parent.y + parent.height * rt.anchorMin.y, ay1 = parent.y + parent.height * rt.anchorMax.y;
    const float w = (ax1 - ax0) + rt.sizeDelta.x * k;
    const float h = (ay1 - ay0) + rt.sizeDelta.y * k;
    const float px = ax0 + (ax1 - ax0) * rt.pivot.x + rt.anchoredPosition.x * k;
    const float py = ay0 + (ay1 - ay0) * rt.pivot.y + rt.anchoredPosition.y * k;
    layout = {px - w * rt.pivot.x, py - h * rt.pivot.y, w, h};

    // Own scale about the pivot, then whatever the parents do.
    const Vector3 ls = rt.transform().localScale();
    const Vector2 pivotPoint{px, py};
    map.s = {parentMap.s.x * ls.x, parentMap.s.y * ls.y};
    map.o = {parentMap.s.x * (pivotPoint.x - pivotPoint.x * ls.x) + parentMap.o.x,
             parentMap.s.y * (pivotPoint.y - pivotPoint.y * ls.y) + parentMap.o.y};
}
}  // namespace

const RectTransform* RectTransform::ParentRect() const {
    // Starts one level up, since a search from this object would find this very element.
    const Transform* p = transform().parent();
    return p ? p->gameObject().GetComponentInParent<RectTransform>() : nullptr;
}

Rect RectTransform::GetLayoutRect(Vector2 screen) const {
    Rect r;
    Affine m;
    Layout(*this, screen, r, m);
    return r;
}

Rect RectTransform::GetScreenRect(Vector2 screen) const {
    Rect r;
    Affine m;
    Layout(*this, screen, r, m);
    // A negative scale swaps the corners, so the lower one is picked again and the size made
    // positive, as Rect::Contains needs.
    Vector2 a = m.Apply({r.x, r.y}), b = m.Apply({r.xMax(), r.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void RectTransform::SetScreenPosition(Vector2 screenPoint, Vector2 screen) {
    Rect parent;
    Affine parentMap;
    ParentLayout(*this, screen, parent, parentMap);
    // Undo what the parents' scales do to a point, then the anchoring of Layout.
    const Vector2 local{parentMap.s.x != 0.0f ? (screenPoint.x - parentMap.o.x) / parentMap.s.x : screenPoint.x,
                        parentMap.s.y != 0.0f ? (screenPoint.y - parentMap.o.y) / parentMap.s.y : screenPoint.y};
    const Canvas* canvas = Canvas::Of(gameObject());
    const float k = canvas ? canvas->ScaleFactor(screen) : 1.0f;
    const float ax0 = parent.x + parent.width * anchorMin.x, ax1 = parent.x + parent.width * anchorMax.x;
    const float ay0 = parent.y + parent.height * anchorMin.y, ay1 = parent.y + parent.height * anchorMax.y;
    if (!(k > 0.0f)) return;
    anchoredPosition = {(local.x - ax0 - (ax1 - ax0) * pivot.x) / k, (local.y - ay0 - (ay1 - ay0) * pivot.y) / k};
}

bool RectTransform::IsScreenSpace() const {
    const Canvas* c = Canvas::Of(gameObject());
    return !c || !c->worldSpace;
}
