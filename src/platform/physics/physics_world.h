#pragma once
// The physics of one world. Each fixed step (right after FixedUpdate):
//   1. body moves: rotations, then kinematic bodies go to their targets, dynamic bodies get a
//      target from MovePosition and velocity
//   2. every collider's world shape and box is refreshed from its transform
//   3. the broadphase grid is rebuilt
//   4. dynamic bodies travel to their targets in short sub-steps, pushed out of static and
//      kinematic solids (so they slide along walls and cannot skip through one), then apart from
//      each other by mass
//   5. overlapping pairs are found and compared with the last step's: the pairs that ended hear
//      their exits, then the pairs that began hear their enters
// A pair is considered only when at least one side has a body (static scenery never pairs with
// itself); two colliders of the same body never pair. A trigger on either side makes a trigger
// pair; two solids make a collision pair only when one of them is dynamic.
// Delivery walks the pair list (a WalkList): a pair that ends during it is blanked, not moved.
// When a collider is disabled, deactivated or destroyed, each pair it was in ends at once: the
// other (still live) party gets its exit from inside that OnDisable. A pair that ends while its
// own enter is being handed out is the one exception: the listeners that already heard the enter
// hear the exit right after the call in which the pair ended, the others hear neither.
// Colliders that ride on a dynamic body without being attached to it (a kinematic rider parented
// to a dynamic boat) see the carrier's move of a step one step late.
#include <cstdint>
#include <vector>

#include "platform/core/walk_list.h"
#include "platform/math/math.h"
#include "platform/physics/broadphase_grid.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_query.h"
#include "platform/physics/world_shape.h"

class World;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step: body moves, solid contacts, trigger enter/exit callbacks.
    void Step(float dt);
    /// Refreshes shapes and the broadphase from the transforms now (queries otherwise see the
    /// world as the last step left it, plus colliders enabled since).
    void SyncTransforms();

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    /// Solids closer than this count as touching, so a body resting against a wall keeps its contact.
    float contactOffset = 0.01f;
    /// Side of a broadphase cell, in world units. Best near the size of the many small things.
    void SetCellSize(float size) { grid_.SetCellSize(size); }
    float cellSize() const { return grid_.cellSize(); }

    /// The layer collision matrix; every pair of layers collides until told otherwise.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const {
        if (!LayerMask::IsValidLayer(a) || !LayerMask::IsValidLayer(b)) return true;
        return ((ignore_[a] >> b) & 1u) == 0;
    }

    /// Clears `out` and fills it with the colliders touching the sphere, on the layers of `layerMask`,
    /// in a stable order (the same scene answers the same way). Allocates nothing once `out` has the capacity.
    int OverlapSphere(Vector3 center, float radius, int layerMask, std::vector<Collider*>& out,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into a fixed buffer; colliders beyond `capacity` are left out.
    int OverlapSphereNonAlloc(Vector3 center, float radius, Collider** out, int capacity, int layerMask,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The nearest hit along the ray within `maxDistance`. Shapes the ray starts in are not hit.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit* hit,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    int colliderCount() const { return liveColliders_; }
    int bodyCount() const { return liveBodies_; }
    /// Trigger overlaps and solid contacts alive now.
    int contactCount() const { return pairs_.count(); }

    // Registration, from the components' OnEnable / OnDisable.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);

private:
    struct Proxy {
        Collider* collider = nullptr;
        const Transform* transform = nullptr;
        const SceneObject* object = nullptr;
        std::uint64_t chain = 0;  // parent chain the attached body was found on
        std::uint32_t gen = 0;
        std::int32_t body = -1;
        std::uint32_t bodyGen = 0;
        std::int32_t layer = 0;
        std::int32_t pairs = 0;   // pair records naming this proxy
        bool alive = false;
        bool trigger = false;
        bool dynamic = false;     // attached to a dynamic body this step
        bool bodyDirty = true;
        bool indexed = false;     // in the grid (its shape is the last step's), or added since
    };
    struct Body {
        Rigidbody* rb = nullptr;
        Transform* transform = nullptr;
        std::uint32_t gen = 0;
        std::int32_t dyn = -1;  // this step's entry in dyn_, while dynamic
        bool alive = false;
        bool dynamic = false;
    };
    // What a dynamic body needs during one step; kept apart so kinematic crowds stay compact.
    struct Dyn {
        std::uint32_t body = 0;
        bool hasSolid = false;
        Vector3 start{}, disp{}, offset{};
        float invMass = 1;
        std::vector<std::uint32_t> colliders;  // the proxies moving with the body
        std::vector<Aabb> reach;               // their boxes over the whole travel, in the same order
        std::uint32_t candBegin = 0, candEnd = 0;
    };
    enum Kind : std::uint8_t { kTrigger = 0, kCollision = 1 };
    // kPending: begun this step, enter not yet told; kEntering: its enter is being told now;
    // kLeaving: ended this step, exit not yet told; kEnded: a blank in the pair list.
    enum State : std::uint8_t { kPending, kEntering, kTouching, kLeaving, kEnded };
    struct Pair {
        std::uint64_t key;
        std::uint32_t a, b;  // a < b
        std::uint8_t kind;
        std::uint8_t state;
    };
    struct PairEnded {
        static bool Is(const Pair& p) { return p.state == kEnded; }
        static void Clear(Pair& p) { p.state = kEnded; }
    };
    struct DisableExit {
        Collider* gone;
        std::uint32_t other, otherGen;
        std::uint8_t kind;
    };
    static constexpr size_t kAll = ~size_t(0);
    static constexpr size_t kNone = ~size_t(0) - 1;
    // How far news of a contact got on one side, per receiving object (the collider's, then its
    // body's): the last component index told, kAll or kNone.
    struct Reach {
        size_t upTo[2];
    };
    static constexpr Reach kEveryone{{kAll, kAll}};
    struct DynPair {
        std::uint32_t dyn;    // the earlier dynamic body
        std::uint32_t proxy;  // a solid of the other one
    };

    static std::uint64_t KeyOf(std::uint32_t lo, std::uint32_t hi, std::uint8_t kind) {
        return (std::uint64_t(lo) << 33) | (std::uint64_t(hi) << 1) | kind;
    }
    bool Alive(std::uint32_t slot, std::uint32_t gen) const {
        return slot < proxies_.size() && proxies_[slot].alive && proxies_[slot].gen == gen;
    }
    // Registration (physics_world.cpp).
    Rigidbody* BodyOf(const Proxy& p) const;
    void FindBody(Proxy& p);
    void MarkSubtreeDirty(SceneObject& obj);

    // The solver (physics_solver.cpp).
    std::uint32_t NextStamp();
    void MoveBody(Body& b, float dt);
    void PrepareBodies();
    void RefreshProxies(bool index);
    void RefreshProxy(std::uint32_t s, bool index);
    void BuildGrid();
    void ResolveDynamicBodies();
    void Sweep(Dyn& d);
    bool PushOut(Dyn& d, int iterations);
    void SeparateDynamicBodies();
    void FinishDynamicBodies();

    // Contact pairs and their delivery (physics_contacts.cpp).
    void FindPairs();
    void Consider(std::uint32_t a, std::uint32_t b);
    void MergePairs();
    void Deliver();
    void DeliverEnter(std::uint32_t at);
    /// Tells one side of the pair at `at` that it began; stops when the pair ends and says how far it got.
    Reach TellEnter(std::uint32_t at, std::uint32_t side, std::uint32_t gen, Collider& other, std::uint8_t kind);
    /// Tells one side, as far as `reach`, that its contact with `other` ended.
    void TellExit(std::uint32_t side, std::uint32_t gen, Collider& other, std::uint8_t kind, Reach reach);
    /// Ends every pair of a collider that is leaving the world; the live parties hear their exits now.
    void EndPairsOf(std::uint32_t slot, Collider& c);

    // Queries (physics_queries.cpp).
    bool AcceptsQuery(const Collider& c, int layerMask, bool triggers) const;
    bool HitsTriggers(QueryTriggerInteraction q) const;
    void CollectQuery(const WorldShape& q, const Aabb& qb, int layerMask, bool triggers);

    World& world_;
    BroadphaseGrid grid_;
    std::vector<Proxy> proxies_;
    std::vector<WorldShape> shapes_;
    std::vector<Aabb> boxes_;  // shape bounds widened by the contact offset
    std::vector<std::uint8_t> aliveFlags_;
    std::vector<std::uint32_t> stamps_;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> free_;         // slots free for reuse
    std::vector<std::uint32_t> pendingFree_;  // freed since the last grid build: the grid may still name them
    std::vector<std::uint32_t> unindexed_;    // added since the last grid build
    std::vector<Body> bodies_;
    std::vector<Dyn> dyn_;
    std::uint32_t dynCount_ = 0;
    std::vector<Aabb> rebuildBoxes_;
    std::vector<std::uint32_t> freeBodies_;
    std::vector<std::uint32_t> candidates_;
    std::vector<DynPair> dynPairs_;
    std::vector<std::uint32_t> touched_;
    WalkList<Pair, PairEnded> pairs_;      // by key; walked while the step's changes are told
    std::vector<Pair> current_, next_;     // this step's overlaps; the merge of both lists
    std::vector<std::uint32_t> exits_, enters_;  // positions in pairs_ of the pairs that ended and began
    std::vector<DisableExit> disableExits_;
    std::vector<std::uint32_t> querySlots_;
    std::uint32_t ignore_[32] = {};
    int liveColliders_ = 0, liveBodies_ = 0;
    bool busy_ = false;        // computing a step: no user code runs, nothing may change
};
