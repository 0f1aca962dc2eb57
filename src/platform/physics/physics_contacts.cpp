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

// One contact callback on one component; a throwing listener is logged and the others still hear.
void Call(Component& c, Collider& other, bool trigger, bool enter) {
    try {
        if (trigger) {
            if (enter) c.OnTriggerEnter(other);
            else c.OnTriggerExit(other);
        } else {
            if (enter) c.OnCollisionEnter(other);
            else c.OnCollisionExit(other);
        }
    } catch (const std::exception& e) {
        Report(c, e.what());
    }
}
}  // namespace

void PhysicsWorld::EndPairsOf(std::uint32_t slot, Collider& c) {
    // The records go first, so whatever the callbacks do sees them gone. A pair never announced has
    // nothing to take back; one whose enter is being told right now is left to that delivery.
    const size_t base = disableExits_.size();
    pairs_.RemoveIf([&](const Pair& r) {
        if (r.a != slot && r.b != slot) return false;
        const std::uint32_t other = r.a == slot ? r.b : r.a;
        --proxies_[other].pairs;
        if (r.state == kTouching || r.state == kLeaving) disableExits_.push_back({&c, other, proxies_[other].gen, r.kind});
        return true;
    });
    proxies_[slot].pairs = 0;
    const size_t end = disableExits_.size();
    for (size_t i = base; i < end; ++i) {
        const DisableExit e = disableExits_[i];  // by value: callbacks may grow the list
        TellExit(e.other, e.otherGen, *e.gone, e.kind, kEveryone);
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
    const size_t old = pairs_.size();
    size_t i = 0, j = 0;
    while (i < old || j < current_.size()) {
        const auto at = static_cast<std::uint32_t>(next_.size());
        if (j == current_.size() || (i < old && pairs_[i].key < current_[j].key)) {
            Pair r = pairs_[i++];
            r.state = kLeaving;
            next_.push_back(r);
            exits_.push_back(at);
        } else if (i == old || current_[j].key < pairs_[i].key) {
            const Pair& r = current_[j++];
            ++proxies_[r.a].pairs;
            ++proxies_[r.b].pairs;
            next_.push_back(r);
            enters_.push_back(at);
        } else {
            next_.push_back(pairs_[i]);
            ++i;
            ++j;
        }
    }
    pairs_.Swap(next_);
}

void PhysicsWorld::Deliver() {
    // While the pairs are walked, one that a callback ends is blanked where it stands, so the
    // positions in exits_ and enters_ hold until delivery is over.
    decltype(pairs_)::WalkScope walking(pairs_);
    // Exits first: a body that leaves one pad for the next hears it in that order.
    for (std::uint32_t at : exits_) {
        if (pairs_[at].state != kLeaving) continue;  // already ended by a disable, which told the live party
        const Pair p = pairs_[at];
        --proxies_[p.a].pairs;
        --proxies_[p.b].pairs;
        pairs_.RemoveAt(at);
        Collider& ca = *proxies_[p.a].collider;
        Collider& cb = *proxies_[p.b].collider;
        const std::uint32_t ga = proxies_[p.a].gen, gb = proxies_[p.b].gen;
        TellExit(p.a, ga, cb, p.kind, kEveryone);
        TellExit(p.b, gb, ca, p.kind, kEveryone);
    }
    for (std::uint32_t at : enters_)
        if (pairs_[at].state == kPending) DeliverEnter(at);  // otherwise a party went away before its turn
}

void PhysicsWorld::DeliverEnter(std::uint32_t at) {
    const Pair p = pairs_[at];
    pairs_[at].state = kEntering;
    const std::uint32_t side[2] = {p.a, p.b};
    const std::uint32_t gen[2] = {proxies_[p.a].gen, proxies_[p.b].gen};
    Collider* collider[2] = {proxies_[p.a].collider, proxies_[p.b].collider};
    for (int k = 0; k < 2; ++k) {
        const Reach told = TellEnter(at, side[k], gen[k], *collider[1 - k], p.kind);
        if (pairs_[at].state == kEntering) continue;
        // Ended during this side's turn (a party left the world): whoever heard the enter on the
        // live side hears the exit. The first side heard it all; the second, only as far as it got.
        if (k == 1) TellExit(side[0], gen[0], *collider[1], p.kind, kEveryone);
        TellExit(side[k], gen[k], *collider[1 - k], p.kind, told);
        return;
    }
    pairs_[at].state = kTouching;
}

PhysicsWorld::Reach PhysicsWorld::TellEnter(std::uint32_t at, std::uint32_t side, std::uint32_t gen, Collider& other,
                                            std::uint8_t kind) {
    Reach reach{{kNone, kNone}};
    SceneObject* obj = &proxies_[side].collider->gameObject();
    for (int stage = 0; stage < 2; ++stage) {
        if (stage == 1) {
            // Then the body's object, when the body sits on another one.
            Rigidbody* rb = Alive(side, gen) ? BodyOf(proxies_[side]) : nullptr;
            if (!rb || &rb->gameObject() == obj) break;
            obj = &rb->gameObject();
        }
        // Index loop: a callback may add components, and they hear it too. Before each call the
        // pair must still stand.
        for (size_t i = 0; i < obj->components().size(); ++i) {
            if (pairs_[at].state != kEntering) return reach;
            Component* c = obj->components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            reach.upTo[stage] = i;
            Call(*c, other, kind == kTrigger, true);
        }
        reach.upTo[stage] = kAll;
    }
    return reach;
}

void PhysicsWorld::TellExit(std::uint32_t side, std::uint32_t gen, Collider& other, std::uint8_t kind, Reach reach) {
    for (int stage = 0; stage < 2; ++stage) {
        if (!Alive(side, gen)) return;
        SceneObject* obj = &proxies_[side].collider->gameObject();
        if (stage == 1) {
            Rigidbody* rb = BodyOf(proxies_[side]);
            if (!rb || &rb->gameObject() == obj) return;
            obj = &rb->gameObject();
        }
        const size_t upTo = reach.upTo[stage];
        if (upTo == kNone) continue;
        // Before each call the receiving collider must still be live.
        for (size_t i = 0; i < obj->components().size() && (upTo == kAll || i <= upTo); ++i) {
            if (!Alive(side, gen)) return;
            Component* c = obj->components()[i].get();
            if (c->isActiveAndEnabled()) Call(*c, other, kind == kTrigger, false);
        }
    }
}
