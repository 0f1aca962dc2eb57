// The physics world's own bookkeeping: construction, the layer collision matrix, colliders and
// bodies joining and leaving, and the order of one step. The step's work lives by job beside it:
// physics_solver.cpp moves bodies and resolves solid contacts, physics_contacts.cpp finds the
// overlapping pairs and hands out their enter and exit callbacks, physics_queries.cpp answers
// OverlapSphere and Raycast.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    // Contact lists reach their size in the first minutes of play; reserving keeps those frames
    // off the heap too.
    constexpr std::size_t kPairs = 1024;
    pairs_.Reserve(kPairs);
    current_.reserve(kPairs);
    next_.reserve(kPairs);
    exits_.reserve(kPairs);
    enters_.reserve(kPairs);
    candidates_.reserve(kPairs);
    dynPairs_.reserve(kPairs);
    touched_.reserve(kPairs);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive us must not call back into a dead world.
    for (Proxy& p : proxies_)
        if (p.alive && p.collider) {
            p.collider->physics_ = nullptr;
            p.collider->slot_ = -1;
        }
    for (Body& b : bodies_)
        if (b.alive && b.rb) {
            b.rb->physics_ = nullptr;
            b.rb->slot_ = -1;
        }
}

// ---------------------------------------------------------------- layers

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerMask::IsValidLayer(a) || !LayerMask::IsValidLayer(b)) {
        Log::Error("IgnoreLayerCollision: layers must be between 0 and 31, got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    if (ignore) {
        // Both rows are written, so the order of the two layers does not matter. Ignoring 3 and 5
        // sets bit 5 in ignore_[3] and bit 3 in ignore_[5]. The unsigned 1u keeps the shift valid
        // for layer 31.
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider& c) {
    // A collider already registered, here or in another world, is left alone; it must be removed
    // there first.
    if (c.physics_) return;
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        // These arrays share the slot as index and must grow together.
        slot = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
        shapes_.emplace_back();
        boxes_.emplace_back();
        aliveFlags_.push_back(0);
        stamps_.push_back(0);
    }
    Proxy& p = proxies_[slot];
    // The generation survives the reset and goes up by one, so a slot and generation noted for the
    // previous collider no longer match the new one.
    std::uint32_t gen = p.gen + 1;
    p = Proxy{};
    p.collider = &c;
    p.transform = &c.transform();
    p.object = &c.gameObject();
    p.gen = gen;
    p.alive = true;
    p.bodyDirty = true;
    aliveFlags_[slot] = 1;
    c.physics_ = this;
    c.slot_ = static_cast<int>(slot);
    // Queries find the collider through this list until the next BuildGrid.
    unindexed_.push_back(slot);
    ++liveColliders_;
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.physics_ != this || c.slot_ < 0) return;
    const std::uint32_t slot = static_cast<std::uint32_t>(c.slot_);
    Proxy& p = proxies_[slot];
    p.alive = false;
    p.collider = nullptr;
    aliveFlags_[slot] = 0;
    c.physics_ = nullptr;
    c.slot_ = -1;
    --liveColliders_;
    // The slot is not reusable yet: the grid may still list it, and until it is rebuilt queries
    // skip the slot because it is not alive.
    pendingFree_.push_back(slot);
    auto u = std::find(unindexed_.begin(), unindexed_.end(), slot);
    if (u != unindexed_.end()) unindexed_.erase(u);
    if (p.pairs == 0) return;
    // The proxy has already let go of the collider, so it is passed along for the exit callbacks.
    // These may add colliders and reallocate proxies_, so `p` must not be used after this call.
    EndPairsOf(slot, c);
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.physics_) return;
    std::uint32_t slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    Body& b = bodies_[slot];
    b.rb = &rb;
    b.transform = &rb.transform();
    // Goes up on joining and on leaving, since body slots are reused at once. A proxy that noted
    // generation 5 sees 6 after removal and 7 once another body takes the slot, so BodyOf returns
    // null for it.
    ++b.gen;
    b.alive = true;
    rb.physics_ = this;
    rb.slot_ = static_cast<int>(slot);
    ++liveBodies_;
    // Colliders at or below the body may now belong to it.
    MarkSubtreeDirty(rb.gameObject());
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    if (rb.physics_ != this || rb.slot_ < 0) return;
    Body& b = bodies_[static_cast<size_t>(rb.slot_)];
    b.alive = false;
    b.rb = nullptr;
    b.transform = nullptr;
    ++b.gen;  // proxies that named this body look for another one
    freeBodies_.push_back(static_cast<std::uint32_t>(rb.slot_));
    rb.physics_ = nullptr;
    rb.slot_ = -1;
    --liveBodies_;
}

void PhysicsWorld::MarkSubtreeDirty(SceneObject& obj) {
    for (const auto& comp : obj.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()))
            if (c->physics_ == this && c->slot_ >= 0) proxies_[static_cast<size_t>(c->slot_)].bodyDirty = true;
    // Descends past nested bodies too; FindBody later settles which one each collider belongs to.
    for (Transform* ch : obj.transform().children()) MarkSubtreeDirty(ch->gameObject());
}

Rigidbody* PhysicsWorld::BodyOf(const Proxy& p) const {
    if (p.body < 0) return nullptr;
    const Body& b = bodies_[static_cast<size_t>(p.body)];
    return b.alive && b.gen == p.bodyGen ? b.rb : nullptr;
}

// The nearest registered body wins, starting at the collider's own object and going up. Bodies not
// registered in this world are passed over, and -1 remains if none is found.
void PhysicsWorld::FindBody(Proxy& p) {
    p.body = -1;
    p.bodyDirty = false;
    for (const Transform* t = p.transform; t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->physics_ == this && rb->slot_ >= 0) {
                    p.body = rb->slot_;
                    p.bodyGen = bodies_[static_cast<size_t>(rb->slot_)].gen;
                    return;
                }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step(float dt) {
    // busy_ covers the step's work and walking() the delivery of callbacks, when busy_ is already
    // clear.
    if (busy_ || pairs_.walking()) {
        Log::Warning("PhysicsWorld::Step called from inside a physics callback; ignored");
        return;
    }
    busy_ = true;
    dynCount_ = 0;
    // All bodies move before any shape is refreshed, because a collider's proxy reads its body's
    // planned displacement.
    for (Body& b : bodies_) MoveBody(b, dt);
    RefreshProxies(true);
    BuildGrid();
    ResolveDynamicBodies();
    // Pairs are sought after the bodies are resolved, so contacts reflect final positions.
    FindPairs();
    MergePairs();
    // Cleared before Deliver so that a callback may call SyncTransforms, which does nothing while
    // busy_ is set.
    busy_ = false;
    Deliver();
}

void PhysicsWorld::SyncTransforms() {
    if (busy_) return;
    // No pending move is applied and no pairs are compared, so this fires no contact callbacks.
    PrepareBodies();
    RefreshProxies(true);
    BuildGrid();
}
