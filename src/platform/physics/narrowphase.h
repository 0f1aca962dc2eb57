#pragma once
// Exact tests between two world shapes.
#include "platform/physics/world_shape.h"

/// Signed distance between the surfaces of `self` and `other`: positive when apart, negative when
/// they overlap (then minus the depth of the push that separates them). With `normal`, also the
/// direction, pointing from `other` towards `self`, along which `self` leaves `other`. An `empty`
/// shape is infinitely far from everything.
float Gap(const WorldShape& self, const WorldShape& other, Vector3* normal = nullptr);

/// The point of the shape nearest to `p` (p itself when inside).
Vector3 ClosestPoint(const WorldShape& s, Vector3 p);

/// First hit of the ray (unit `dir`) with the surface within `maxDistance`. A ray that starts
/// inside the shape does not hit it, nor does any ray hit an `empty` shape.
bool RayHit(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal);
