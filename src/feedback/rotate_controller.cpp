#include "feedback/rotate_controller.h"

#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"

void RotateController::Awake() { enableScale = transform().localScale(); }

void RotateController::OnEnable() {
    popIn.Kill();  // a pop cut short by a disable must not fight the new one
    transform().SetLocalScale(Vector3::zero());
    popIn = Tween::Scale(transform(), enableScale, kPopSeconds).SetTarget(static_cast<const Component*>(this));
}

void RotateController::Update() {
    const float degrees = static_cast<float>(configuration.speed) * Time::deltaTime();
    // Renormalised, so that hours of small turns do not let the rotation drift off unit length.
    transform().SetRotation(Quaternion::Normalize(Quaternion::AngleAxis(degrees, Vector3::up()) * transform().rotation()));
}
