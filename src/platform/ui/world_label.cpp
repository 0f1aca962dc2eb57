#include "platform/ui/world_label.h"

#include "platform/camera/camera.h"
#include "platform/scene/transform.h"

void WorldLabel::Follow() {
    if (target) transform().SetPosition(target->position() + offset);
}

Vector3 WorldLabel::ScreenPoint(const Camera& camera) const { return camera.WorldToScreenPoint(transform().position()); }
