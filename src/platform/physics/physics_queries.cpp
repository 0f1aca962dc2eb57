// Scene queries: OverlapSphere and Raycast against the colliders as the last step (or the last
// SyncTransforms) left them, plus colliders enabled since.
#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/narrowphase.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

// Layer and trigger flag are read live from the collider, not from the copies in its proxy, so a
// change since the last step counts at once even though the shape may be older.
bool PhysicsWorld::AcceptsQuery(const Collider& c, int layerMask, bool triggers) const {
    return LayerMask::Contains(layerMask, c.gameObject().layer) && (triggers || !c.isTrigger);
}

// Leaves the matching slots in querySlots_, which the next query overwrites. The grid and
// unindexed_ never hold the same collider, so no slot is added twice.
void PhysicsWorld::CollectQuery(const WorldShape& q, const Aabb& qb, int layerMask, bool triggers) {
    querySlots_.clear();
    const std::uint32_t stamp = NextStamp();
    grid_.Query(qb, stamps_, stamp, [&](std::uint32_t s) {
        const Proxy& p = proxies_[s];
        if (!p.alive || !AcceptsQuery(*p.collider, layerMask, triggers)) return;
        // The box test is the cheap filter before the exact gap. A gap of 0 counts as touching,
        // and the negated comparison also rejects NaN.
        if (!boxes_[s].Overlaps(qb) || !(Gap(q, shapes_[s]) <= 0)) return;
        querySlots_.push_back(s);
    });
    for (std::uint32_t s : unindexed_) {
        const Proxy& p = proxies_[s];
        if (!p.alive || !AcceptsQuery(*p.collider, layerMask, triggers)) continue;
        // The shape is computed from the collider here because shapes_[s] is not filled for this
        // slot until the next refresh.
        if (Gap(q, ShapeOf(*p.collider)) <= 0) querySlots_.push_back(s);
    }
    // Slot order makes the result independent of the order in which the grid visits colliders.
    std::sort(querySlots_.begin(), querySlots_.end());
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, std::vector<Collider*>& out,
                                QueryTriggerInteraction triggers) {
    out.clear();
    // The negated comparison rejects a NaN radius as well as a negative one; radius 0 is a valid
    // point query.
    if (!center.isFinite() || !(radius >= 0) || !std::isfinite(radius)) return 0;
    const WorldShape q = WorldShape::Sphere(center, radius);
    CollectQuery(q, q.Bounds(), layerMask, HitsTriggers(triggers));
    for (std::uint32_t s : querySlots_) out.push_back(proxies_[s].collider);
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, Collider** out, int capacity, int layerMask,
                                        QueryTriggerInteraction triggers) {
    if (!out || capacity <= 0 || !center.isFinite() || !(radius >= 0) || !std::isfinite(radius)) return 0;
    const WorldShape q = WorldShape::Sphere(center, radius);
    CollectQuery(q, q.Bounds(), layerMask, HitsTriggers(triggers));
    // With 10 matches and a capacity of 4, the four lowest slots are stored and 4 is returned, so
    // a full buffer may mean there were more.
    const int n = std::min(capacity, static_cast<int>(querySlots_.size()));
    for (int i = 0; i < n; ++i) out[i] = proxies_[querySlots_[static_cast<size_t>(i)]].collider;
    return n;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                           QueryTriggerInteraction triggers) {
    const Vector3 dir = direction.normalized();
    if (!origin.isFinite() || dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    const bool hitTriggers = HitsTriggers(triggers);
    float best = maxDistance;
    Vector3 bestNormal{};
    std::int64_t bestSlot = -1;
    // The INFINITY entries are never multiplied: the slab test handles a zero direction component
    // separately, since 0 * INFINITY would be NaN.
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
                // A negative direction meets the far face first. For a box from 2 to 4, origin 10
                // and direction -1, a is 8 and b is 6; swapped, the ray is inside from 6 to 8.
                if (a > b) std::swap(a, b);
                t0 = std::max(t0, a);
                t1 = std::min(t1, b);
                if (t0 > t1) return;
            }
        }
        float d;
        Vector3 n;
        // `best` shrinks with each hit, so later shapes must be nearer. A hit at exactly
        // maxDistance counts while nothing else was found, and equal distances go to the lower
        // slot.
        if (RayHit(shape, origin, dir, best, d, n) && (d < best || (d == best && bestSlot < 0))) {
            best = d;
            bestNormal = n;
            bestSlot = s;
        }
    };
    for (std::uint32_t s = 0; s < proxies_.size(); ++s) {
        const Proxy& p = proxies_[s];
        if (!p.alive || !AcceptsQuery(*p.collider, layerMask, hitTriggers)) continue;
        // Colliders added since the last refresh have no valid box yet, so they skip the slab test
        // and use a fresh shape.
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
