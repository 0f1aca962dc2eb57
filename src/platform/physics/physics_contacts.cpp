// Contact pairs and their delivery: the pairs that overlap after a step are compared with the last
// step's, and each pair that began or ended is told once to the components on both objects (the
// collider's and its body's). Pairs also end at once when a collider leaves the world.
#include <algorithm>
#include <exception>
#include <string>

#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/narrowphase.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

namespace {
void Report(const Component& c, const char* what) { Log::Error(std::string("Exception in ") + c.TypeName() + ": " + what); }
}  // namespace

void PhysicsWorld::EndPairsOf(std::uint32_t slot, Collider& c) {
    Proxy& p = proxies_[slot];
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
