#pragma once
// The root of a group of UI elements. On the screen (the default), elements below it are laid out
// in pixels by their RectTransform and scaled so that a layout authored for referenceResolution
// looks the same on other screens. In the world (worldSpace), the elements are flat things placed by
// their transforms (pad fill images, labels), which the front end draws in 3D: in the plane of the
// object's transform, sizeDelta world units across (times the transform's scale), or one unit square
// without a RectTransform.
// Elements with a RectTransform and no canvas above them are on the screen, unscaled.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

class SceneObject;

class Canvas : public Component {
public:
    bool worldSpace = false;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    /// 0 scales with the width, 1 with the height, between blends the two (logarithmically).
    float matchWidthOrHeight = 0.5f;
    /// Higher canvases draw over lower ones, and take pointer presses first.
    int sortingOrder = 0;

    /// How much bigger than authored a pixel offset or size is drawn on a screen of this size.
    float ScaleFactor(Vector2 screenSize) const;

    /// The nearest canvas on the object or above it, or nullptr.
    static Canvas* Of(const SceneObject& object);
};
