#pragma once
// Placeholder: the physics world (bodies, colliders, triggers, overlap queries) is being written.
class World;
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world) : world_(world) {}
    /// One fixed step: body moves, solid contacts, trigger enter/exit callbacks.
    void Step(float dt) {}
private:
    World& world_;
};
