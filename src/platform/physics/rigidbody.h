#pragma once
// A physics body. Kinematic bodies go exactly where they are moved and are never pushed; dynamic
// (non-kinematic) bodies keep their velocity, are moved by the physics step and are pushed out of
// the solid colliders they run into. Rotation is never simulated: bodies turn only when told to.
#include "platform/math/math.h"
#include "platform/scene/component.h"

class PhysicsWorld;

enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) { return (set & flag) == flag; }

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    /// Off by default: nothing in this game falls, and water and land are flat.
    bool useGravity = false;
    /// Only the ratio between two dynamic bodies matters: it splits their push-out.
    float mass = 1.0f;
    /// World units per second; dynamic bodies only. Contacts take away the part that runs into a solid.
    Vector3 velocity{};
    /// Frozen position axes hold against velocity, gravity and push-out (not against MovePosition).
    /// Rotation flags are accepted and have nothing to hold: rotation is not simulated.
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vector3 position() const;
    Quaternion rotation() const;
    /// Moves the body there in the next physics step. A dynamic body still meets solids on the
    /// way and keeps its velocity.
    void MovePosition(Vector3 position);
    /// Turns the body in the next physics step.
    void MoveRotation(Quaternion rotation);
    bool hasPendingMove() const { return movePending_; }

    void OnEnable() final;
    void OnDisable() final;
    ~Rigidbody() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    int slot_ = -1;
    Vector3 movePosition_{};
    Quaternion moveRotation_{};
    bool movePending_ = false;
    bool rotatePending_ = false;
};
