/*
 * Records requests to move or turn a body until the physics step takes them up, and enters the
 * body in its world's physics while the component is enabled.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::MovePosition(Vector3 p) {
    // A refused call leaves an earlier pending target in force. An accepted one replaces it, so
    // targets don't add up.
    if (!p.isFinite()) {
        Log::Warning("Rigidbody.MovePosition: ignored a position that is not a finite number on " + gameObject().name);
        return;
    }
    movePosition_ = p;
    movePending_ = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
        Log::Warning("Rigidbody.MoveRotation: ignored a rotation that is not a finite number on " + gameObject().name);
        return;
    }
    moveRotation_ = Quaternion::Normalize(q);
    rotatePending_ = true;
}

void Rigidbody::OnEnable() { world().physics().Add(*this); }

void Rigidbody::OnDisable() {
    // A move asked for before the body went away must not teleport it when it comes back.
    movePending_ = rotatePending_ = false;
    if (physics_) physics_->Remove(*this);
}

Rigidbody::~Rigidbody() {
    // physics_ stays null for a body that was never registered, which then has nothing to leave.
    if (physics_) physics_->Remove(*this);
}
