#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/narrowphase.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace {
// Overlaps shallower than this are left alone: they are float noise of a body resting on a face.
constexpr float kSlop = 1e-5f;
constexpr int kMaxSubsteps = 64;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 Constrain(Vector3 v, RigidbodyConstraints c) {
    if (HasFlag(c, RigidbodyConstraints::FreezePositionX)) v.x = 0;
    if (HasFlag(c, RigidbodyConstraints::FreezePositionY)) v.y = 0;
    if (HasFlag(c, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
    return v;
}

// Transform::SetPosition without its general inverse when no parent turns or scales (spawn
// areas, a seat on a boat that sails straight): the same floats, a fraction of the work.
void SetWorldPosition(Transform& t, Vector3 p) {
    constexpr int kDepth = 16;
    const Transform* chain[kDepth];
    int n = 0;
    for (const Transform* x = t.parent(); x; x = x->parent()) {
        const Quaternion r = x->localRotation();
        const Vector3 s = x->localScale();
        if (n == kDepth || !(r.x == 0.0f && r.y == 0.0f && r.z == 0.0f && r.w == 1.0f) ||
            !(s.x == 1.0f && s.y == 1.0f && s.z == 1.0f)) {
            t.SetPosition(p);
            return;
        }
        chain[n++] = x;
    }
    for (int i = n - 1; i >= 0; --i) p = p - chain[i]->localPosition();
    t.SetLocalPosition(p);
}

void Report(const Component& c, const char* what) { Log::Error(std::string("Exception in ") + c.TypeName() + ": " + what); }
}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    // Contact lists reach their size in the first minutes of play; reserving keeps those frames
    // off the heap too.
    constexpr std::size_t kPairs = 1024;
    for (auto* v : {&pairs_, &current_, &next_}) v->reserve(kPairs);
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
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (!LayerMask::IsValidLayer(a) || !LayerMask::IsValidLayer(b)) return true;
    return ((ignore_[a] >> b) & 1u) == 0;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider& c) {
    if (c.physics_) return;
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
        shapes_.emplace_back();
        boxes_.emplace_back();
        aliveFlags_.push_back(0);
        stamps_.push_back(0);
    }
    Proxy& p = proxies_[slot];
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
    pendingFree_.push_back(slot);
    auto u = std::find(unindexed_.begin(), unindexed_.end(), slot);
    if (u != unindexed_.end()) unindexed_.erase(u);
    if (p.pairs == 0) return;

    // End every pair at once. The records go first, so whatever the callbacks do sees them gone.
    const size_t base = disableExits_.size();
    size_t keep = 0;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        const Pair& r = pairs_[i];
        if (r.a != slot && r.b != slot) {
            pairs_[keep++] = r;
            continue;
        }
        const std::uint32_t other = r.a == slot ? r.b : r.a;
        --proxies_[other].pairs;
        if (r.state == kPending) continue;  // never announced: nothing to take back
        DisableExit e{&c, other, proxies_[other].gen, r.kind, {kAll, kAll}};
        if (progress_.active && progress_.key == r.key) {
            if (progress_.side == other) {
                e.upTo[0] = progress_.stage == 0 ? progress_.index : kAll;
                e.upTo[1] = progress_.stage == 0 ? kNone : progress_.index;
            } else if (other == r.b) {
                continue;  // its turn had not come: it never heard the enter
            }
        }
        disableExits_.push_back(e);
    }
    pairs_.resize(keep);
    p.pairs = 0;
    const size_t end = disableExits_.size();
    for (size_t i = base; i < end; ++i) {
        const DisableExit e = disableExits_[i];  // by value: callbacks may grow the list
        if (!Alive(e.other, e.otherGen)) continue;
        Proxy& o = proxies_[e.other];
        SceneObject& obj = o.collider->gameObject();
        Rigidbody* rb = BodyOf(o);
        if (e.upTo[0] != kNone) SendTo(obj, *e.gone, e.kind, false, 0, e.other, e.otherGen, e.upTo[0]);
        if (rb && &rb->gameObject() != &obj && e.upTo[1] != kNone && Alive(e.other, e.otherGen))
            SendTo(rb->gameObject(), *e.gone, e.kind, false, 0, e.other, e.otherGen, e.upTo[1]);
    }
    disableExits_.resize(base);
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
    for (Transform* ch : obj.transform().children()) MarkSubtreeDirty(ch->gameObject());
}

Rigidbody* PhysicsWorld::BodyOf(const Proxy& p) const {
    if (p.body < 0) return nullptr;
    const Body& b = bodies_[static_cast<size_t>(p.body)];
    return b.alive && b.gen == p.bodyGen ? b.rb : nullptr;
}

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
    if (busy_ || delivering_) {
        Log::Warning("PhysicsWorld::Step called from inside a physics callback; ignored");
        return;
    }
    busy_ = true;
    dynCount_ = 0;
    for (Body& b : bodies_) MoveBody(b, dt);
    RefreshProxies(true);
    BuildGrid();
    ResolveDynamicBodies();
    FindPairs();
    MergePairs();
    busy_ = false;
    Deliver();
}

void PhysicsWorld::SyncTransforms() {
    if (busy_) return;
    PrepareBodies();
    RefreshProxies(true);
    BuildGrid();
}

void PhysicsWorld::PrepareBodies() {
    dynCount_ = 0;
    for (Body& b : bodies_) {
        b.dynamic = false;
        b.dyn = -1;
    }
}

void PhysicsWorld::MoveBody(Body& b, float dt) {
    b.dynamic = b.alive && !b.rb->isKinematic;
    b.dyn = -1;
    if (!b.alive) return;
    Rigidbody& rb = *b.rb;
    Transform& t = *b.transform;
    if (rb.rotatePending_) {
        rb.rotatePending_ = false;
        t.SetRotation(rb.moveRotation_);
    }
    if (!b.dynamic) {
        if (rb.movePending_) SetWorldPosition(t, rb.movePosition_);
        rb.movePending_ = false;
        return;
    }
    if (dynCount_ == dyn_.size()) dyn_.emplace_back();
    b.dyn = static_cast<std::int32_t>(dynCount_);
    Dyn& d = dyn_[dynCount_++];
    d.body = static_cast<std::uint32_t>(&b - bodies_.data());
    d.colliders.clear();
    d.reach.clear();
    d.hasSolid = false;
    d.offset = Vector3::zero();
    d.start = t.position();
    Vector3 target = rb.movePending_ ? rb.movePosition_ : d.start;
    rb.movePending_ = false;
    if (rb.useGravity) rb.velocity += gravity * dt;
    rb.velocity = Constrain(rb.velocity, rb.constraints);
    if (!Finite(rb.velocity)) rb.velocity = Vector3::zero();
    target += rb.velocity * dt;
    d.disp = target - d.start;
    d.invMass = rb.mass > 0 ? 1.0f / rb.mass : 1.0f;
}

void PhysicsWorld::RefreshProxies(bool index) {
    const std::uint32_t n = static_cast<std::uint32_t>(proxies_.size());
    if (index) grid_.Begin(n, static_cast<std::uint32_t>(liveColliders_));
    for (std::uint32_t s = 0; s < n; ++s)
        if (proxies_[s].alive) RefreshProxy(s, index);
}

void PhysicsWorld::RefreshProxy(std::uint32_t s, bool index) {
    const float margin = contactOffset > 0 ? contactOffset : 0.0f;
    Proxy& p = proxies_[s];
    const Collider& c = *p.collider;
    const std::uint64_t chain = ShapeOf(c, *p.transform, shapes_[s]);
    if (p.bodyDirty || chain != p.chain || (p.body >= 0 && bodies_[static_cast<size_t>(p.body)].gen != p.bodyGen)) {
        FindBody(p);
        p.chain = chain;
    }
    p.layer = p.object->layer;
    p.trigger = c.isTrigger;
    p.indexed = true;
    const Aabb box = shapes_[s].Bounds().Expanded(margin);
    boxes_[s] = box;
    p.dynamic = false;
    if (p.body >= 0 && bodies_[static_cast<size_t>(p.body)].dynamic) {
        Dyn& d = dyn_[static_cast<size_t>(bodies_[static_cast<size_t>(p.body)].dyn)];
        p.dynamic = true;
        if (!p.trigger) d.hasSolid = true;
        // Room for the whole travel, and for sliding off a slanted wall.
        const Aabb reach = d.disp == Vector3::zero()
                               ? box
                               : Aabb::Union(box, box.Translated(d.disp)).Expanded(0.5f * d.disp.magnitude());
        d.colliders.push_back(s);
        d.reach.push_back(reach);
        if (index) grid_.Insert(s, reach);
        return;
    }
    if (index) grid_.Insert(s, box);
}

void PhysicsWorld::BuildGrid() {
    free_.insert(free_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
    grid_.Finish();
    unindexed_.clear();
}

void PhysicsWorld::ResolveDynamicBodies() {
    if (dynCount_ == 0) return;
    candidates_.clear();
    dynPairs_.clear();
    touched_.clear();
    for (std::uint32_t di = 0; di < dynCount_; ++di) {
        Dyn& d = dyn_[di];
        d.candBegin = d.candEnd = static_cast<std::uint32_t>(candidates_.size());
        if (!d.hasSolid) {
            d.offset = d.disp;
            continue;
        }
        Aabb reach{};
        bool first = true;
        for (size_t k = 0; k < d.colliders.size(); ++k) {
            if (proxies_[d.colliders[k]].trigger) continue;
            reach = first ? d.reach[k] : Aabb::Union(reach, d.reach[k]);
            first = false;
        }
        const std::int32_t self = static_cast<std::int32_t>(d.body);
        const std::uint32_t stamp = NextStamp();
        grid_.Query(reach, stamps_, stamp, [&](std::uint32_t o) {
            const Proxy& q = proxies_[o];
            if (!q.alive || q.trigger || q.body == self || !grid_.Meets(o, reach)) return;
            if (q.dynamic) {
                const std::int32_t other = bodies_[static_cast<size_t>(q.body)].dyn;
                if (other > static_cast<std::int32_t>(di)) dynPairs_.push_back({di, o});
                return;
            }
            candidates_.push_back(o);
        });
        d.candEnd = static_cast<std::uint32_t>(candidates_.size());
        Sweep(d);
    }
    if (!dynPairs_.empty()) SeparateDynamicBodies();
    FinishDynamicBodies();
}

std::uint32_t PhysicsWorld::NextStamp() {
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

void PhysicsWorld::Sweep(Dyn& d) {
    float thick = INFINITY;
    for (std::uint32_t s : d.colliders)
        if (!proxies_[s].trigger) thick = std::min(thick, shapes_[s].Thickness());
    thick = std::max(thick, 0.01f);
    const float len = d.disp.magnitude();
    int n = 1;
    if (len > 0.5f * thick) n = std::min(kMaxSubsteps, static_cast<int>(std::ceil(len / (0.5f * thick))));
    const Vector3 stepMove = d.disp / static_cast<float>(n);
    d.offset = Vector3::zero();
    for (int k = 0; k < n; ++k) {
        d.offset += stepMove;
        PushOut(d, 4);
    }
}

bool PhysicsWorld::PushOut(Dyn& d, int iterations) {
    if (d.candBegin == d.candEnd) return false;
    Rigidbody& rb = *bodies_[d.body].rb;
    bool movedAny = false;
    for (int it = 0; it < iterations; ++it) {
        bool moved = false;
        for (std::uint32_t s : d.colliders) {
            const Proxy& own = proxies_[s];
            if (own.trigger) continue;
            WorldShape shape = shapes_[s];
            shape.Translate(d.offset);
            Aabb box = boxes_[s].Translated(d.offset);
            for (std::uint32_t ci = d.candBegin; ci < d.candEnd; ++ci) {
                const std::uint32_t o = candidates_[ci];
                if (!box.Overlaps(boxes_[o]) || !LayersCollide(own.layer, proxies_[o].layer)) continue;
                Vector3 normal;
                const float gap = Gap(shape, shapes_[o], &normal);
                if (!(gap < -kSlop)) continue;
                const Vector3 push = Constrain(normal * -gap, rb.constraints);
                d.offset += push;
                shape.Translate(push);
                box = box.Translated(push);
                const float into = Vector3::Dot(rb.velocity, normal);
                if (into < 0) rb.velocity -= normal * into;
                moved = true;
            }
        }
        movedAny |= moved;
        if (!moved) break;
    }
    return movedAny;
}

void PhysicsWorld::SeparateDynamicBodies() {
    for (int it = 0; it < 2; ++it) {
        for (const DynPair& dp : dynPairs_) {
            Dyn& x = dyn_[dp.dyn];
            const Proxy& op = proxies_[dp.proxy];
            const std::uint32_t yi = static_cast<std::uint32_t>(bodies_[static_cast<size_t>(op.body)].dyn);
            Dyn& y = dyn_[yi];
            Rigidbody& xr = *bodies_[x.body].rb;
            Rigidbody& yr = *bodies_[y.body].rb;
            for (std::uint32_t s : x.colliders) {
                const Proxy& own = proxies_[s];
                if (own.trigger || !LayersCollide(own.layer, op.layer)) continue;
                WorldShape other = shapes_[dp.proxy];
                other.Translate(y.offset);
                WorldShape mine = shapes_[s];
                mine.Translate(x.offset);
                Vector3 normal;
                const float gap = Gap(mine, other, &normal);
                if (!(gap < -kSlop)) continue;
                const float wx = x.invMass / (x.invMass + y.invMass);
                x.offset += Constrain(normal * (-gap * wx), xr.constraints);
                y.offset -= Constrain(normal * (-gap * (1 - wx)), yr.constraints);
                const float closing = Vector3::Dot(xr.velocity - yr.velocity, normal);
                if (closing < 0) {
                    const float j = -closing / (x.invMass + y.invMass);
                    xr.velocity += normal * (j * x.invMass);
                    yr.velocity -= normal * (j * y.invMass);
                }
                touched_.push_back(dp.dyn);
                touched_.push_back(yi);
            }
        }
    }
    // A body shoved by another must still not end up inside a wall.
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    for (std::uint32_t di : touched_) PushOut(dyn_[di], 2);
}

void PhysicsWorld::FinishDynamicBodies() {
    bool rebuild = false;
    for (std::uint32_t di = 0; di < dynCount_; ++di) {
        Dyn& d = dyn_[di];
        if (d.offset == Vector3::zero()) continue;
        SetWorldPosition(*bodies_[d.body].transform, d.start + d.offset);
        for (std::uint32_t s : d.colliders) {
            shapes_[s].Translate(d.offset);
            boxes_[s] = boxes_[s].Translated(d.offset);
            if (!grid_.Covers(s, boxes_[s])) rebuild = true;
        }
    }
    if (!rebuild) return;
    // Pushed beyond the room the grid gave it (a body dropped deep inside something): index again.
    rebuildBoxes_.assign(boxes_.begin(), boxes_.end());
    for (std::uint32_t di = 0; di < dynCount_; ++di) {
        const Dyn& d = dyn_[di];
        for (size_t k = 0; k < d.colliders.size(); ++k)
            rebuildBoxes_[d.colliders[k]] = Aabb::Union(d.reach[k], boxes_[d.colliders[k]]);
    }
    grid_.Build(rebuildBoxes_, aliveFlags_);
}

void PhysicsWorld::FindPairs() {
    current_.clear();
    grid_.ForEachPair([this](std::uint32_t a, std::uint32_t b) { Consider(a, b); });
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::Consider(std::uint32_t a, std::uint32_t b) {
    if (!boxes_[a].Overlaps(boxes_[b])) return;
    const Proxy& A = proxies_[a];
    const Proxy& B = proxies_[b];
    if (A.body < 0 && B.body < 0) return;
    if (A.body == B.body) return;
    const bool trigger = A.trigger || B.trigger;
    if (!trigger && !A.dynamic && !B.dynamic) return;
    if (!LayersCollide(A.layer, B.layer)) return;
    const float gap = Gap(shapes_[a], shapes_[b]);
    if (trigger ? !(gap <= 0) : !(gap <= contactOffset)) return;
    const std::uint32_t lo = a < b ? a : b, hi = a < b ? b : a;
    const std::uint8_t kind = trigger ? kTrigger : kCollision;
    current_.push_back({KeyOf(lo, hi, kind), lo, hi, kind, kPending});
}

void PhysicsWorld::MergePairs() {
    next_.clear();
    exits_.clear();
    enters_.clear();
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && pairs_[i].key < current_[j].key)) {
            Pair r = pairs_[i++];
            r.state = kLeaving;
            next_.push_back(r);
            exits_.push_back(r.key);
        } else if (i == pairs_.size() || current_[j].key < pairs_[i].key) {
            const Pair& r = current_[j++];
            ++proxies_[r.a].pairs;
            ++proxies_[r.b].pairs;
            next_.push_back(r);
            enters_.push_back(r.key);
        } else {
            next_.push_back(pairs_[i]);
            ++i;
            ++j;
        }
    }
    pairs_.swap(next_);
}

long PhysicsWorld::FindPair(std::uint64_t key) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? static_cast<long>(it - pairs_.begin()) : -1;
}

void PhysicsWorld::ErasePair(size_t index) {
    --proxies_[pairs_[index].a].pairs;
    --proxies_[pairs_[index].b].pairs;
    pairs_.erase(pairs_.begin() + static_cast<long>(index));
}

void PhysicsWorld::Deliver() {
    delivering_ = true;
    // Exits first: a body that leaves one pad for the next hears it in that order.
    for (size_t i = 0; i < exits_.size(); ++i) {
        const long at = FindPair(exits_[i]);
        if (at < 0) continue;  // already ended by a disable, which told the live party
        const Pair p = pairs_[static_cast<size_t>(at)];
        ErasePair(static_cast<size_t>(at));
        Collider& ca = *proxies_[p.a].collider;
        Collider& cb = *proxies_[p.b].collider;
        const std::uint32_t ga = proxies_[p.a].gen, gb = proxies_[p.b].gen;
        DeliverSide(p, p.a, ga, cb, false);
        DeliverSide(p, p.b, gb, ca, false);
    }
    for (size_t i = 0; i < enters_.size(); ++i) {
        const long at = FindPair(enters_[i]);
        if (at < 0) continue;  // a party went away before its turn
        Pair& rec = pairs_[static_cast<size_t>(at)];
        if (rec.state != kPending) continue;
        rec.state = kTouching;
        const Pair p = rec;
        Collider& ca = *proxies_[p.a].collider;
        Collider& cb = *proxies_[p.b].collider;
        const std::uint32_t ga = proxies_[p.a].gen, gb = proxies_[p.b].gen;
        progress_ = {true, p.key, p.a, 0, 0};
        DeliverSide(p, p.a, ga, cb, true);
        progress_.side = p.b;
        progress_.stage = 0;
        progress_.index = 0;
        DeliverSide(p, p.b, gb, ca, true);
        progress_.active = false;
    }
    exits_.clear();
    enters_.clear();
    delivering_ = false;
}

void PhysicsWorld::DeliverSide(const Pair& p, std::uint32_t side, std::uint32_t gen, Collider& other, bool enter) {
    if (!Alive(side, gen)) return;
    if (enter && FindPair(p.key) < 0) return;
    SceneObject& obj = proxies_[side].collider->gameObject();
    SendTo(obj, other, p.kind, enter, p.key, side, gen);
    if (!Alive(side, gen)) return;
    Rigidbody* rb = BodyOf(proxies_[side]);
    if (rb && &rb->gameObject() != &obj) {
        if (enter) {
            progress_.stage = 1;
            progress_.index = 0;
        }
        SendTo(rb->gameObject(), other, p.kind, enter, p.key, side, gen);
    }
}

void PhysicsWorld::SendTo(SceneObject& obj, Collider& other, std::uint8_t kind, bool enter, std::uint64_t key,
                          std::uint32_t side, std::uint32_t gen, size_t upTo) {
    // Index loop: a callback may add components. Before each call the pair must still stand (an
    // enter) or the receiving collider still be live (an exit).
    for (size_t i = 0; i < obj.components().size() && (upTo == kAll || i <= upTo); ++i) {
        if (enter ? FindPair(key) < 0 : !Alive(side, gen)) return;
        Component* c = obj.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (enter) progress_.index = i;
        try {
            if (kind == kTrigger) {
                if (enter) c->OnTriggerEnter(other);
                else c->OnTriggerExit(other);
            } else {
                if (enter) c->OnCollisionEnter(other);
                else c->OnCollisionExit(other);
            }
        } catch (const std::exception& e) {
            Report(*c, e.what());
        }
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

bool PhysicsWorld::AcceptsQuery(const Collider& c, int layerMask, bool triggers) const {
    return LayerMask::Contains(layerMask, c.gameObject().layer) && (triggers || !c.isTrigger);
}

void PhysicsWorld::CollectQuery(const WorldShape& q, const Aabb& qb, int layerMask, bool triggers) {
    querySlots_.clear();
    const std::uint32_t stamp = NextStamp();
    grid_.Query(qb, stamps_, stamp, [&](std::uint32_t s) {
        const Proxy& p = proxies_[s];
        if (!p.alive || !AcceptsQuery(*p.collider, layerMask, triggers)) return;
        if (!boxes_[s].Overlaps(qb) || !(Gap(q, shapes_[s]) <= 0)) return;
        querySlots_.push_back(s);
    });
    for (std::uint32_t s : unindexed_) {
        const Proxy& p = proxies_[s];
        if (!p.alive || !AcceptsQuery(*p.collider, layerMask, triggers)) continue;
        if (Gap(q, ShapeOf(*p.collider)) <= 0) querySlots_.push_back(s);
    }
    std::sort(querySlots_.begin(), querySlots_.end());
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, std::vector<Collider*>& out,
                                QueryTriggerInteraction triggers) {
    out.clear();
    if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return 0;
    const WorldShape q = WorldShape::Sphere(center, radius);
    CollectQuery(q, q.Bounds(), layerMask, HitsTriggers(triggers));
    for (std::uint32_t s : querySlots_) out.push_back(proxies_[s].collider);
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, Collider** out, int capacity, int layerMask,
                                        QueryTriggerInteraction triggers) {
    if (!out || capacity <= 0 || !Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return 0;
    const WorldShape q = WorldShape::Sphere(center, radius);
    CollectQuery(q, q.Bounds(), layerMask, HitsTriggers(triggers));
    const int n = std::min(capacity, static_cast<int>(querySlots_.size()));
    for (int i = 0; i < n; ++i) out[i] = proxies_[querySlots_[static_cast<size_t>(i)]].collider;
    return n;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                           QueryTriggerInteraction triggers) {
    const Vector3 dir = direction.normalized();
    if (!Finite(origin) || dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    const bool hitTriggers = HitsTriggers(triggers);
    float best = maxDistance;
    Vector3 bestNormal{};
    std::int64_t bestSlot = -1;
    const Vector3 inv{dir.x != 0 ? 1 / dir.x : INFINITY, dir.y != 0 ? 1 / dir.y : INFINITY,
                      dir.z != 0 ? 1 / dir.z : INFINITY};
    auto test = [&](std::uint32_t s, const WorldShape& shape, const Aabb* box) {
        if (box) {
            // Slab test against the box first.
            float t0 = 0, t1 = best;
            for (int k = 0; k < 3; ++k) {
                if (dir[k] == 0) {
                    if (origin[k] < box->min[k] || origin[k] > box->max[k]) return;
                    continue;
                }
                float a = (box->min[k] - origin[k]) * inv[k], b = (box->max[k] - origin[k]) * inv[k];
                if (a > b) std::swap(a, b);
                t0 = std::max(t0, a);
                t1 = std::min(t1, b);
                if (t0 > t1) return;
            }
        }
        float d;
        Vector3 n;
        if (RayHit(shape, origin, dir, best, d, n) && (d < best || (d == best && bestSlot < 0))) {
            best = d;
            bestNormal = n;
            bestSlot = s;
        }
    };
    for (std::uint32_t s = 0; s < proxies_.size(); ++s) {
        const Proxy& p = proxies_[s];
        if (!p.alive || !AcceptsQuery(*p.collider, layerMask, hitTriggers)) continue;
        if (p.indexed) test(s, shapes_[s], &boxes_[s]);
        else test(s, ShapeOf(*p.collider), nullptr);
    }
    if (bestSlot < 0) return false;
    if (hit) {
        hit->collider = proxies_[static_cast<size_t>(bestSlot)].collider;
        hit->distance = best;
        hit->normal = bestNormal;
        hit->point = origin + dir * best;
    }
    return true;
}
