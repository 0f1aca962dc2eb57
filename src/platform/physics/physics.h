#pragma once
// The physics facade for game code: queries and settings of the current world's physics.
#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_query.h"
#include "platform/physics/rigidbody.h"

class Physics {
public:
    static constexpr int AllLayers = LayerMask::kEverything;
    static constexpr int DefaultRaycastLayers = LayerMask::kEverything;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// A dynamic body's move in one physics step is swept in parts no longer than half its thinnest
    /// solid collider's thickness (a sphere's or capsule's radius, a box's smallest half size), and in
    /// at most this many parts.
    static constexpr int kMaxSweepParts = 64;
    /// The longest move in one physics step that the solids on the way still stop, for a body whose
    /// thinnest solid collider has that thickness: a longer one is swept in longer parts, and a part
    /// longer than half the body can carry it through a thin wall.
    static constexpr float LongestStoppedMove(float thickness) { return kMaxSweepParts * 0.5f * thickness; }

    /// Clears `results` and fills it with the colliders touching the sphere on the layers of
    /// `layerMask`, in a stable order. Allocates nothing once `results` has the capacity.
    static int OverlapSphere(Vector3 position, float radius, int layerMask, std::vector<Collider*>& results,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Into a fixed buffer; returns how many were stored (never more than `capacity`).
    static int OverlapSphereNonAlloc(Vector3 position, float radius, Collider** results, int capacity,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    template <std::size_t N>
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::array<Collider*, N>& results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return OverlapSphereNonAlloc(position, radius, results.data(), static_cast<int>(N), layerMask, triggers);
    }

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    /// Whether queries report trigger volumes when they do not say (on by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Queries see the world as the last physics step left it; this brings them up to the transforms now.
    static void SyncTransforms();
};
