#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/scene/scene_object.h"

float Canvas::ScaleFactor(Vector2 screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const float logW = Mathf::Log2(screen.x / referenceResolution.x);
    const float logH = Mathf::Log2(screen.y / referenceResolution.y);
    return Mathf::Exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight));
}

Canvas* Canvas::Of(const SceneObject& object) { return object.GetComponentInParent<Canvas>(); }
