#pragma once
// What scene queries return and how they treat trigger volumes.
#include "platform/math/math.h"

class Collider;
class Rigidbody;
class Transform;

/// UseGlobal follows the world's `queriesHitTriggers` (on by default).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point{};
    Vector3 normal{};
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};
