/*
 * Places the label at its target and turns a viewing distance into an opacity.
 */
#include "platform/ui/world_label.h"

#include "platform/camera/camera.h"
#include "platform/scene/transform.h"

void WorldLabel::Follow() {
    if (target) transform().SetPosition(target->position() + offset);
}

Vector3 WorldLabel::ScreenPoint(const Camera& camera) const { return camera.WorldToScreenPoint(transform().position()); }

float WorldLabel::DistanceFade(float distance) const {
    if (fadeEndDistance <= 0.0f || distance <= fadeStartDistance) return 1.0f;
    if (distance >= fadeEndDistance || fadeEndDistance <= fadeStartDistance) return 0.0f;
    // The divisor is positive here; with 26 and 34, a distance of 28 gives t 0.25 and an opacity
    // of about 0.84.
    const float t = (distance - fadeStartDistance) / (fadeEndDistance - fadeStartDistance);
    return 1.0f - t * t * (3.0f - 2.0f * t);
}
