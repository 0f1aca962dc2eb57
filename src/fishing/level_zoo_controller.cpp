/*
 * Tweens one object's scale to pop a label in or out; the two flags flip as soon as Show or Hide
 * is called, not when the tween ends.
 */
#include "fishing/level_zoo_controller.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

void LevelZooController::LateUpdate() {
    if (isRotated) transform().SetRotation(Quaternion::identity());
}

void LevelZooController::Show(std::string_view level) {
    isHide = false;
    isShow = true;
    if (text) text->SetText(level);
    if (objectList) Tween::Scale(objectList->transform(), isScale ? 2.0f : 1.0f, kPopSeconds);
}

void LevelZooController::Hide() {
    isHide = true;
    isShow = false;
    if (objectList) Tween::Scale(objectList->transform(), 0.0f, kPopSeconds);
}
