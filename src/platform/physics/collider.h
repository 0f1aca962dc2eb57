#pragma once
// Colliders give a scene object a shape in the physics world: solid (blocks dynamic bodies and
// reports collisions) or a trigger (reports enter and exit, blocks nothing). The shape follows the
// object's transform: position, rotation and lossy scale.
#include "platform/math/math.h"
#include "platform/physics/bounds.h"
#include "platform/scene/component.h"

class PhysicsWorld;
class Rigidbody;

enum class ColliderShape : unsigned char { Sphere, Box, Capsule };

class Collider : public Component {
public:
    bool isTrigger = false;

    /// The live body on this object or the nearest ancestor that has one; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the shape as the transform stands now.
    Bounds bounds() const;
    /// The scene object's layer.
    int layer() const;
    /// The point of the shape nearest to `point` (the point itself when it is inside).
    Vector3 ClosestPoint(Vector3 point) const;
    ColliderShape shapeType() const { return shape_; }

    void OnEnable() final;
    void OnDisable() final;
    ~Collider() override;

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    int slot_ = -1;
    ColliderShape shape_;
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    Vector3 center{};
    /// Scaled by the largest axis of the lossy scale.
    float radius = 0.5f;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    Vector3 center{};
    Vector3 size{1, 1, 1};
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    Vector3 center{};
    float radius = 0.5f;
    /// End to end, caps included; never shorter than the two caps.
    float height = 2.0f;
    /// Local axis of the capsule: 0 = x, 1 = y, 2 = z.
    int direction = 1;
};
