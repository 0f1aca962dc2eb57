/*
 * Measures a level's blocking edges and solid props as footprints on the ground, each with a
 * bottom and a top height, and tells land from water. LevelSolids puts both sorts of obstacle in
 * one list: edges are converted in place, while props go through IsSolid, then PropSolid, which
 * scales and turns the shape's entry in PropColliderOf. OnLand and OnWater test points against the
 * area footprints. Nothing is cached, so each call reads the LevelData as it stands.
 */
#include "level/level_solids.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
Vector2 Flat(Vector3 v) { return {v.x, v.z}; }

LevelSolid PropSolid(const PropData& p) {
    const PropCollider c = PropColliderOf(p.shape);
    // Extents take the scale without its sign, so a mirrored prop still has a positive size; the
    // offset of the centre below keeps the sign, as mirroring does move it.
    const Vector3 s{std::fabs(p.scale.x), std::fabs(p.scale.y), std::fabs(p.scale.z)};
    // The collider's centre is offset in the prop's own axes: scaled, then turned about y.
    const Footprint pose = Footprint::Box(Flat(p.position), {}, p.euler.y);
    const Vector2 centre = pose.ToWorld({c.center.x * p.scale.x, c.center.z * p.scale.z});
    const float y = p.position.y + c.center.y * p.scale.y;
    LevelSolid solid;
    solid.name = p.name;
    // Heights are measured from the scaled centre. A BoatHull at y 0 with scale 2 has its centre
    // at 0.15 * 2 = 0.3 and half its height is 0.3 * 2 * 0.5 = 0.3, so it spans 0 to 0.6.
    switch (c.kind) {
        case PropCollider::Kind::Box:
            solid.footprint = Footprint::Box(centre, {c.size.x * s.x, c.size.z * s.z}, p.euler.y);
            solid.bottom = y - c.size.y * s.y * 0.5f;
            solid.top = y + c.size.y * s.y * 0.5f;
            break;
        case PropCollider::Kind::Sphere: {
            // As the physics scales a sphere: by the largest axis.
            const float r = c.radius * std::max(s.x, std::max(s.y, s.z));
            solid.footprint = Footprint::Circle(centre, r);
            solid.bottom = y - r;
            solid.top = y + r;
            break;
        }
        case PropCollider::Kind::Capsule: {
            const float r = c.radius * std::max(s.x, s.z);
            // A capsule is never lower than its two caps. A Cylinder scaled {2, 0.2, 1} has r = 1
            // and a scaled half height of 0.2, so half becomes 1.
            const float half = std::max(c.height * s.y * 0.5f, r);
            solid.footprint = Footprint::Circle(centre, r);
            solid.bottom = y - half;
            solid.top = y + half;
            break;
        }
    }
    return solid;
}
}  // namespace

bool SolidByDefault(MeshShape shape) { return shape != MeshShape::Plane && shape != MeshShape::Fish; }

// A value in `solid` wins either way: a Plane can be made solid, a Box passable.
bool IsSolid(const PropData& prop) { return prop.solid.value_or(SolidByDefault(prop.shape)); }

PropCollider PropColliderOf(MeshShape shape) {
    using Kind = PropCollider::Kind;
    // Sizes at scale 1 follow the models (platform/render/mesh_shape.h).
    switch (shape) {
        // Box, Sphere, Cylinder, Capsule, Plane and Fish are centred on the prop's origin; the
        // other shapes stand on it, their centre raised by half their height.
        case MeshShape::Box: return {Kind::Box, {0, 0, 0}, {1, 1, 1}};
        case MeshShape::Sphere: return {Kind::Sphere, {0, 0, 0}, {}, 0.5f};
        case MeshShape::Cylinder:
        case MeshShape::Capsule: return {Kind::Capsule, {0, 0, 0}, {}, 0.5f, 2.0f};
        // The cone's middle: wide enough to stop a body at its base's edge, no wider than its waist.
        case MeshShape::Cone: return {Kind::Box, {0, 0.5f, 0}, {0.7f, 1, 0.7f}};
        case MeshShape::Plane: return {Kind::Box, {0, 0, 0}, {1, 0.1f, 1}};
        case MeshShape::Fish: return {Kind::Box, {0, 0, 0}, {0.3f, 0.5f, 1}};
        case MeshShape::BoatHull: return {Kind::Box, {0, 0.15f, 0}, {0.5f, 0.3f, 1}};
        case MeshShape::Character: return {Kind::Capsule, {0, 0.5f, 0}, {}, 0.2f, 1.0f};
        case MeshShape::Animal: return {Kind::Box, {0, 0.4f, 0}, {0.5f, 0.8f, 1}};
        // The trunk and the lowest boughs: one walks up to the crown's edge, not under it.
        case MeshShape::Tree: return {Kind::Capsule, {0, 0.5f, 0}, {}, 0.3f, 1.0f};
        case MeshShape::Rock: return {Kind::Box, {0, 0.3f, 0}, {0.8f, 0.6f, 0.72f}};
        case MeshShape::Crate: return {Kind::Box, {0, 0.5f, 0}, {1, 1, 1}};
    }
    // Reached only by a value that is none of the enumerators; it gets the default box.
    return {};
}

std::vector<LevelSolid> LevelSolids(const LevelData& level) {
    std::vector<LevelSolid> solids;
    // An edge's centre is also its middle in height: centre y 1 with size y 2 spans 0 to 2.
    for (const BlockingEdgeData& e : level.blockingEdges)
        solids.push_back({Footprint::Box(Flat(e.center), {e.size.x, e.size.z}, e.rotationY), e.center.y - e.size.y * 0.5f,
                          e.center.y + e.size.y * 0.5f, e.name});
    for (const PropData& p : level.props)
        if (IsSolid(p)) solids.push_back(PropSolid(p));
    return solids;
}

Footprint FootprintOf(const LandAreaData& land) { return Footprint::Box(Flat(land.center), {land.size.x, land.size.z}, land.rotationY); }

// Water areas have no turn, and their surface size is already given on the ground plane.
Footprint FootprintOf(const WaterAreaData& water) { return Footprint::Box(Flat(water.center), water.surface.size, 0.0f); }

std::vector<Footprint> LandFootprints(const LevelData& level) {
    std::vector<Footprint> out;
    for (const LandAreaData& a : level.land) out.push_back(FootprintOf(a));
    return out;
}

std::vector<Footprint> WaterFootprints(const LevelData& level) {
    std::vector<Footprint> out;
    for (const WaterAreaData& w : level.water) out.push_back(FootprintOf(w));
    return out;
}

bool OnLand(const LevelData& level, Vector2 p) {
    return std::any_of(level.land.begin(), level.land.end(), [&](const LandAreaData& a) { return FootprintOf(a).Contains(p); });
}

// Land wins where the two overlap, so a pier laid over water counts as land only.
bool OnWater(const LevelData& level, Vector2 p) {
    return !OnLand(level, p) &&
           std::any_of(level.water.begin(), level.water.end(), [&](const WaterAreaData& w) { return FootprintOf(w).Contains(p); });
}

// The point's y holds world z: {1.5, -2} prints as "[1.50, -2.00]". snprintf keeps within the
// buffer however large the numbers are.
std::string GroundPoint(Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "[%.2f, %.2f]", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}
