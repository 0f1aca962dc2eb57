// The solver: each step moves the bodies (kinematic ones to their targets, dynamic ones by
// MovePosition and velocity), refreshes every collider's world shape and rebuilds the broadphase,
// then lets dynamic bodies travel in short sub-steps, pushed out of static and kinematic solids and
// apart from each other by mass.
#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/narrowphase.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace {
// Overlaps shallower than this are left alone: they are float noise of a body resting on a face.
constexpr float kSlop = 1e-5f;

// Zeroes v along each frozen world axis. Velocities and push-out moves pass through here, so a
// push along a slanted normal keeps only its free part: with Y frozen, (0.3, 0.4, 0) becomes (0.3,
// 0, 0).
Vector3 Constrain(Vector3 v, RigidbodyConstraints c) {
    if (HasFlag(c, RigidbodyConstraints::FreezePositionX)) v.x = 0;
    if (HasFlag(c, RigidbodyConstraints::FreezePositionY)) v.y = 0;
    if (HasFlag(c, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
    return v;
}

// Transform::SetPosition without its general inverse when no parent turns or scales (spawn
// areas, a seat on a boat that sails straight): the same floats, a fraction of the work.
void SetWorldPosition(Transform& t, Vector3 p) {
    // Longest parent chain the short path handles; the test in the loop sends a 17th ancestor to
    // the general path before chain could overflow.
    constexpr int kDepth = 16;
    const Transform* chain[kDepth];
    int n = 0;
    for (const Transform* x = t.parent(); x; x = x->parent()) {
        const Quaternion r = x->localRotation();
        const Vector3 s = x->localScale();
        // The comparisons are exact, so even a slight turn or scale on one ancestor takes the
        // general path.
        if (n == kDepth || !(r.x == 0.0f && r.y == 0.0f && r.z == 0.0f && r.w == 1.0f) ||
            !(s.x == 1.0f && s.y == 1.0f && s.z == 1.0f)) {
            t.SetPosition(p);
            return;
        }
        chain[n++] = x;
    }
    // Walks from the root down to the direct parent. With the root at x = 10, the parent at local
    // x = 3 and p.x = 15, this gives 5, then 2.
    for (int i = n - 1; i >= 0; --i) p = p - chain[i]->localPosition();
    t.SetLocalPosition(p);
}
}  // namespace

// Clears last step's dynamic marks. The entries of dyn_ stay allocated, since dynCount_ alone says
// how many are in use and MoveBody refills them in place.
void PhysicsWorld::PrepareBodies() {
    dynCount_ = 0;
    for (Body& b : bodies_) {
        b.dynamic = false;
        b.dyn = -1;
    }
}

// A kinematic body goes to its target at once. A dynamic one is only planned here: its start and
// wanted displacement go into a Dyn, and FinishDynamicBodies writes the transform after the sweep.
void PhysicsWorld::MoveBody(Body& b, float dt) {
    b.dynamic = b.alive && !b.rb->isKinematic;
    b.dyn = -1;
    if (!b.alive) return;
    Rigidbody& rb = *b.rb;
    Transform& t = *b.transform;
    // The turn is applied before the shapes are refreshed, for both kinds of body; the sweep that
    // follows only translates.
    if (rb.rotatePending_) {
        rb.rotatePending_ = false;
        t.SetRotation(rb.moveRotation_);
    }
    if (!b.dynamic) {
        if (rb.movePending_) SetWorldPosition(t, rb.movePosition_);
        rb.movePending_ = false;
        return;
    }
    // The list must grow before the reference d is taken, as growth may move the entries.
    if (dynCount_ == dyn_.size()) dyn_.emplace_back();
    b.dyn = static_cast<std::int32_t>(dynCount_);
    Dyn& d = dyn_[dynCount_++];
    // The index comes from the address, so b must be an element of bodies_ and not a copy.
    d.body = static_cast<std::uint32_t>(&b - bodies_.data());
    d.colliders.clear();
    d.reach.clear();
    d.hasSolid = false;
    d.offset = Vector3::zero();
    d.start = t.position();
    Vector3 target = rb.movePending_ ? rb.movePosition_ : d.start;
    rb.movePending_ = false;
    // Gravity enters the velocity before the move uses it: from rest, with gravity -10 and dt
    // 0.02, the velocity becomes -0.2 and this step already moves -0.004.
    if (rb.useGravity) rb.velocity += gravity * dt;
    rb.velocity = Constrain(rb.velocity, rb.constraints);
    // Checked after Constrain, so a bad value on a frozen axis is already gone and does not cost
    // the body its speed on the other axes.
    if (!rb.velocity.isFinite()) rb.velocity = Vector3::zero();
    // A pending MovePosition and the velocity add up: start 0, target 1, velocity 2 and dt 0.02
    // give a displacement of 1.04.
    target += rb.velocity * dt;
    d.disp = target - d.start;
    d.invMass = rb.mass > 0 ? 1.0f / rb.mass : 1.0f;
}

// Runs after the bodies are prepared or moved, because each proxy reads its body's dynamic flag
// and displacement. With index set it also starts a new grid and new groups, which BuildGrid
// completes.
void PhysicsWorld::RefreshProxies(bool index) {
    const std::uint32_t n = static_cast<std::uint32_t>(proxies_.size());
    if (index) {
        grid_.Begin(n, static_cast<std::uint32_t>(liveColliders_));
        groups_.Clear();
    }
    for (std::uint32_t s = 0; s < n; ++s)
        if (proxies_[s].alive) RefreshProxy(s, index);
}

void PhysicsWorld::RefreshProxy(std::uint32_t s, bool index) {
    const float margin = contactOffset > 0 ? contactOffset : 0.0f;
    Proxy& p = proxies_[s];
    const Collider& c = *p.collider;
    const std::uint64_t chain = ShapeOf(c, *p.transform, shapes_[s]);
    // The body is looked up again only when marked dirty, when the value from ShapeOf has changed,
    // or when the body slot's generation shows that it now holds another body. This must precede
    // the uses of p.body below.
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
    // For a box spanning 0 to 1 on x and a displacement of 2 along x, the union spans 0 to 3 and
    // the growth by half the travel makes it -1 to 4.
    Aabb indexed = box;
    if (p.body >= 0 && bodies_[static_cast<size_t>(p.body)].dynamic) {
        Dyn& d = dyn_[static_cast<size_t>(bodies_[static_cast<size_t>(p.body)].dyn)];
        p.dynamic = true;
        if (!p.trigger) d.hasSolid = true;
        // Room for the whole travel, and for sliding off a slanted wall.
        indexed = d.disp == Vector3::zero()
                      ? box
                      : Aabb::Union(box, box.Translated(d.disp)).Expanded(0.5f * d.disp.magnitude());
        // Triggers are listed too, since their shapes must travel with the body. colliders and
        // reach stay parallel: entry k of one belongs to entry k of the other.
        d.colliders.push_back(s);
        d.reach.push_back(indexed);
    }
    if (!index) return;
    const bool body = p.body >= 0;
    const PairGroups::Kind kind = p.trigger   ? (body ? PairGroups::kBodyTrigger : PairGroups::kStaticTrigger)
                                  : p.dynamic ? PairGroups::kDynamicSolid
                                  : body      ? PairGroups::kBodySolid
                                              : PairGroups::kStaticSolid;
    p.group = static_cast<std::uint8_t>(groups_.Of(p.layer, kind));
    grid_.Insert(s, indexed, p.group);
}

// Closes what RefreshProxies began. Resolve needs all groups to be known, and Finish needs its
// result, so the order is fixed.
void PhysicsWorld::BuildGrid() {
    free_.insert(free_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
    groups_.Resolve(ignore_);
    grid_.Finish(groups_.pairsWith());
    unindexed_.clear();
}

// Each body is first swept alone against static and kinematic solids, then dynamic bodies are
// separated from each other, and only then are transforms and shapes written. Until that end
// shapes_ holds the start poses, and each body's progress lives in its offset.
void PhysicsWorld::ResolveDynamicBodies() {
    if (dynCount_ == 0) return;
    candidates_.clear();
    dynPairs_.clear();
    touched_.clear();
    for (std::uint32_t di = 0; di < dynCount_; ++di) {
        Dyn& d = dyn_[di];
        d.candBegin = d.candEnd = static_cast<std::uint32_t>(candidates_.size());
        // With no solid collider nothing can stop the body, so it takes its whole displacement;
        // its empty candidate range makes PushOut return at once.
        if (!d.hasSolid) {
            d.offset = d.disp;
            continue;
        }
        Aabb reach{};
        bool first = true;
        // Only solids on layers that meet the body's own solids can push it.
        PairGroups::Mask pushers = 0;
        for (size_t k = 0; k < d.colliders.size(); ++k) {
            const Proxy& own = proxies_[d.colliders[k]];
            if (own.trigger) continue;
            reach = first ? d.reach[k] : Aabb::Union(reach, d.reach[k]);
            first = false;
            pushers |= groups_.solidsMeeting(own.group);
        }
        const std::int32_t self = static_cast<std::int32_t>(d.body);
        const std::uint32_t stamp = NextStamp();
        grid_.Query(reach, pushers, stamps_, stamp, [&](std::uint32_t o) {
            const Proxy& q = proxies_[o];
            if (!q.alive || q.trigger || q.body == self || !grid_.Meets(o, reach)) return;
            if (q.dynamic) {
                const std::int32_t other = bodies_[static_cast<size_t>(q.body)].dyn;
                // Keeps a pair only from the body with the lower index, so two bodies are not
                // separated once from each side. An entry names one collider of the other body, so
                // a body with three solids can give three entries.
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
    // A new stamp outdates the marks of earlier queries without clearing them. When the counter
    // wraps to 0 the marks are wiped, or an old one could equal a new stamp.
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
    // The floor keeps the divisor below above zero for very thin or flat shapes.
    thick = std::max(thick, 0.01f);
    const float len = d.disp.magnitude();
    int n = 1;
    // A sphere of radius 0.5 moving 1 goes in 4 parts of 0.25. Moving 20 would need 80, so the cap
    // makes it 64 parts of 0.3125.
    if (len > 0.5f * thick) n = std::min(Physics::kMaxSweepParts, static_cast<int>(std::ceil(len / (0.5f * thick))));
    const Vector3 stepMove = d.disp / static_cast<float>(n);
    d.offset = Vector3::zero();
    for (int k = 0; k < n; ++k) {
        // Pushes stay in the offset while the remaining parts keep their direction, which lets a
        // body slide along a wall instead of stopping at it.
        d.offset += stepMove;
        PushOut(d, 4);
    }
}

// Moves the body's offset out of its candidates, for at most the given number of rounds, since
// leaving one solid may press it into another. A round without a push ends it early.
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
                // Written as a negation so that a NaN gap is skipped as well.
                if (!(gap < -kSlop)) continue;
                const Vector3 push = Constrain(normal * -gap, rb.constraints);
                // Offset, shape and box move together, so the next candidate is tested against the
                // corrected position.
                d.offset += push;
                shape.Translate(push);
                box = box.Translated(push);
                const float into = Vector3::Dot(rb.velocity, normal);
                // Removes only the part of the velocity that runs into the surface: (3, -4, 0) on
                // a floor with normal (0, 1, 0) becomes (3, 0, 0), with no bounce.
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
                // The lighter body gives way more. For masses 1 and 3, wx is 1 / (1 + 1/3) = 0.75,
                // so an overlap of 0.4 moves x by 0.3 and y by 0.1.
                const float wx = x.invMass / (x.invMass + y.invMass);
                x.offset += Constrain(normal * (-gap * wx), xr.constraints);
                y.offset -= Constrain(normal * (-gap * (1 - wx)), yr.constraints);
                const float closing = Vector3::Dot(xr.velocity - yr.velocity, normal);
                if (closing < 0) {
                    // Cancels the closing speed and keeps the total momentum. With those masses, x
                    // at -2 and y at rest along the normal, j is 1.5 and both end at -0.5.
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
    // A body is noted once per contact and round; sorting and removing duplicates gives each one a
    // single PushOut, in index order.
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
            // Brings the stored shape and box to the final pose, which spares a second refresh
            // from the transform.
            shapes_[s].Translate(d.offset);
            boxes_[s] = boxes_[s].Translated(d.offset);
            if (!grid_.Covers(s, boxes_[s])) rebuild = true;
        }
    }
    if (!rebuild) return;
    // Pushed beyond the room the grid gave it (a body dropped deep inside something): index again.
    rebuildBoxes_.assign(boxes_.begin(), boxes_.end());
    // Dynamic colliders get their travel room joined with their final box; the others keep their
    // current box from the copy above.
    for (std::uint32_t di = 0; di < dynCount_; ++di) {
        const Dyn& d = dyn_[di];
        for (size_t k = 0; k < d.colliders.size(); ++k)
            rebuildBoxes_[d.colliders[k]] = Aabb::Union(d.reach[k], boxes_[d.colliders[k]]);
    }
    grid_.Rebuild(rebuildBoxes_, groups_.pairsWith());
}
