#pragma once
// Placement of a screen-space UI element, in pixels, within its parent element (the nearest
// RectTransform above it) or the whole screen (or its safe area, see fitSafeArea).
//
// The anchors are fractions of the parent's rectangle. With anchorMin == anchorMax the element
// has the size sizeDelta and its pivot sits anchoredPosition away from the anchor point; with the
// anchors apart it stretches between them, sizeDelta adding to that span. Offsets and sizes are
// multiplied by the canvas's scale factor. The object's local scale (a popping tween, say) scales the
// element and its children about its pivot; rotation is not taken into account.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/ui/rect.h"

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};
    /// With no RectTransform above it: laid out within the screen's safe area (Input::safeArea,
    /// what no notch, rounded corner or home indicator covers) instead of the whole screen. The
    /// HUD's roots set it, so that their elements stay clear of a phone's cut-outs.
    bool fitSafeArea = false;

    /// Anchors both corners at one point (0..1 of the parent).
    void SetAnchor(Vector2 anchor) { anchorMin = anchorMax = anchor; }

    /// Where it is drawn on a screen of this size, local scales included.
    Rect GetScreenRect(Vector2 screenSize) const;
    /// The laid-out rectangle before any local scale (in the parent's unscaled space).
    Rect GetLayoutRect(Vector2 screenSize) const;
    /// Sets anchoredPosition so that the pivot is drawn at `screenPoint` on a screen of this size
    /// (a marker placed over something the camera sees). Anchors, size and parents stay as they are.
    void SetScreenPosition(Vector2 screenPoint, Vector2 screenSize);
    /// False under a world-space canvas.
    bool IsScreenSpace() const;

    /// The nearest RectTransform strictly above this object.
    const RectTransform* ParentRect() const;
};
