/*
 * Measures the gap between two world shapes, finds nearest points and casts rays, all without
 * stored state. Shapes come in two families: a box, and a rounded shape, which is a core segment
 * a..b with a radius, a sphere when both ends coincide. Gap picks a routine by the two families;
 * box work goes through a Frame, in whose local space the box is axis-aligned and nearest points
 * are plain clamps. Normals point from the second shape towards the first, so a swapped call has
 * to flip its result.
 */
#include "platform/physics/narrowphase.h"

#include <algorithm>
#include <cmath>

namespace {
// Compared mostly with squared lengths, where it corresponds to a length of 1e-6.
constexpr float kTiny = 1e-12f;

float Dot(Vector3 a, Vector3 b) { return Vector3::Dot(a, b); }

// A box with its axes worked out, for the tests that need them.
struct Frame {
    // For a box, the shape's a is the centre and b the half extents.
    Vector3 c, axis[3], half;
    explicit Frame(const WorldShape& s) : c(s.a), half(s.b) { s.Axes(axis); }
};

// Dot products with the axes undo the rotation only because the axes are perpendicular and of unit
// length.
Vector3 ToLocal(const Frame& box, Vector3 p) {
    Vector3 d = p - box.c;
    return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}
Vector3 ToWorldDir(const Frame& box, Vector3 v) { return box.axis[0] * v.x + box.axis[1] * v.y + box.axis[2] * v.z; }

Vector3 ClampToBox(Vector3 p, Vector3 half) {
    return {std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y), std::clamp(p.z, -half.z, half.z)};
}

// Some direction across a segment of direction d (any unit vector when d is zero).
Vector3 Across(Vector3 d) {
    // The cross product vanishes when d runs along forward, so a second reference is tried; a zero
    // d fails both and ends at right.
    Vector3 c = Vector3::Cross(d, Vector3::forward());
    if (c.sqrMagnitude() < 1e-8f) c = Vector3::Cross(d, Vector3::right());
    c = c.normalized();
    return c.sqrMagnitude() > 0 ? c : Vector3::right();
}

// Closest points of segments p1..q1 and p2..q2.
void ClosestOnSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    // Minimises the distance over s and t, the fractions along each segment, after sorting out
    // segments that are mere points. Example: (0,0,0)..(2,0,0) against (3,1,0)..(3,3,0) gives s =
    // 1.5, clamped to 1, and t = -0.5, clamped to 0, so the nearest points are (2,0,0) and
    // (3,1,0).
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) {
        s = t = 0;
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2);
            float denom = a * e - b * b;
            // For parallel segments denom is about zero and no single s is best, so the start is
            // taken and t follows from it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end, the earlier s no longer fits, so s is solved again for
            // that end point.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 d = b - a;
    float dd = Dot(d, d);
    if (dd <= kTiny) return a;
    return a + d * std::clamp(Dot(p - a, d) / dd, 0.0f, 1.0f);
}

float RoundedRounded(const WorldShape& s, const WorldShape& o, Vector3* normal) {
    Vector3 c1, c2;
    if (s.a == s.b && o.a == o.b) {
        c1 = s.a;
        c2 = o.a;
    } else {
        ClosestOnSegments(s.a, s.b, o.a, o.b, c1, c2);
    }
    Vector3 d = c1 - c2;
    float d2 = d.sqrMagnitude();
    float dist = std::sqrt(d2);
    if (normal) {
        // When the cores touch, the difference gives no direction, so one across a core segment
        // stands in and the normal keeps unit length.
        if (d2 > kTiny) *normal = d / dist;
        else *normal = Across(s.a == s.b ? o.b - o.a : s.b - s.a);
    }
    return dist - s.radius - o.radius;
}

// Rounded shape `s` against box `box`; the normal points from the box towards `s`.
float RoundedBox(const WorldShape& s, const Frame& box, Vector3* normal) {
    // Moves the core segment into box space, finds its point p nearest to the box, then subtracts
    // the radius. If the core itself enters the box, that distance is zero and tells nothing about
    // depth, so the faces are compared instead.
    Vector3 la = ToLocal(box, s.a), lb = ToLocal(box, s.b);
    Vector3 p = la;
    auto dist2 = [&](Vector3 q) { return (q - ClampToBox(q, box.half)).sqrMagnitude(); };
    if (!(la == lb)) {
        // The distance to a convex box is convex along the segment: a golden-section search finds its least.
        constexpr float g = 0.6180339887f;
        float lo = 0, hi = 1;
        float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
        float f1 = dist2(la + (lb - la) * x1), f2 = dist2(la + (lb - la) * x2);
        // Each step keeps about 0.618 of the interval and reuses one of the two samples, so only
        // one new distance is needed; 32 steps narrow it to roughly 2e-7 of the segment.
        for (int i = 0; i < 32; ++i) {
            if (f1 < f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - g * (hi - lo);
                f1 = dist2(la + (lb - la) * x1);
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + g * (hi - lo);
                f2 = dist2(la + (lb - la) * x2);
            }
        }
        p = la + (lb - la) * ((lo + hi) * 0.5f);
        // The search only approaches the ends of the segment, so they are tried exactly.
        if (dist2(la) < dist2(p)) p = la;
        if (dist2(lb) < dist2(p)) p = lb;
    }
    Vector3 q = ClampToBox(p, box.half);
    Vector3 d = p - q;
    float d2 = d.sqrMagnitude();
    if (d2 > kTiny) {
        float dist = std::sqrt(d2);
        if (normal) *normal = ToWorldDir(box, d / dist);
        return dist - s.radius;
    }
    // The core reaches into the box: push out through the face that needs the shortest move.
    float best = INFINITY;
    Vector3 bestNormal = box.axis[1];
    for (int k = 0; k < 3; ++k) {
        // The span of the whole rounded shape on this axis, radius included. With half extent 1, a
        // sphere of radius 0.5 at local 0.8 spans 0.3 to 1.3: leaving upwards takes 0.7, downwards
        // 2.3, so this axis offers a depth of 0.7.
        float lo = std::min(la[k], lb[k]) - s.radius;
        float hi = std::max(la[k], lb[k]) + s.radius;
        float up = box.half[k] - lo;   // move along +axis
        float down = hi + box.half[k]; // move along -axis
        if (up < best) {
            best = up;
            bestNormal = box.axis[k];
        }
        if (down < best) {
            best = down;
            bestNormal = -box.axis[k];
        }
    }
    if (normal) *normal = bestNormal;
    return -best;
}

// Separating axis test: of all candidate axes, the one with the largest separation wins, which for
// overlapping boxes is the shallowest push. Unit-half cubes offset by 1.5 in x and 0.5 in y score
// -0.5 and -1.5, so they part along x.
float BoxBox(const Frame& s, const Frame& o, Vector3* normal) {
    Vector3 d = s.c - o.c;
    float best = -INFINITY;
    Vector3 bestAxis = s.axis[1];
    auto test = [&](Vector3 axis, float bias) {
        float len2 = axis.sqrMagnitude();
        // Parallel edges have a cross product near zero, which gives no usable axis and would blow
        // up in the division.
        if (len2 < 1e-8f) return;
        axis = axis / std::sqrt(len2);
        float rs = std::fabs(Dot(s.axis[0], axis)) * s.half.x + std::fabs(Dot(s.axis[1], axis)) * s.half.y +
                   std::fabs(Dot(s.axis[2], axis)) * s.half.z;
        float ro = std::fabs(Dot(o.axis[0], axis)) * o.half.x + std::fabs(Dot(o.axis[1], axis)) * o.half.y +
                   std::fabs(Dot(o.axis[2], axis)) * o.half.z;
        float along = Dot(d, axis);
        float sep = std::fabs(along) - rs - ro;
        if (sep > best + bias) {
            best = sep;
            // d runs from o to s, so the sign of its projection turns the axis towards s.
            bestAxis = along >= 0 ? axis : -axis;
        }
    };
    for (int i = 0; i < 3; ++i) test(s.axis[i], 0);
    for (int i = 0; i < 3; ++i) test(o.axis[i], 0);
    // Edge axes only win clearly, so resting boxes keep face normals.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) test(Vector3::Cross(s.axis[i], o.axis[j]), 1e-4f);
    if (normal) *normal = bestAxis;
    return best;
}
}  // namespace

float Gap(const WorldShape& self, const WorldShape& other, Vector3* normal) {
    // A collider shrunk to a point (a barrier scaled away) is nowhere: always apart.
    if (self.empty || other.empty) {
        if (normal) *normal = Vector3::up();
        return INFINITY;
    }
    if (self.kind == ShapeKind::Rounded) {
        if (other.kind == ShapeKind::Rounded) return RoundedRounded(self, other, normal);
        return RoundedBox(self, Frame(other), normal);
    }
    if (other.kind == ShapeKind::Rounded) {
        float g = RoundedBox(other, Frame(self), normal);
        // RoundedBox returned the normal from self, the box, towards other; callers expect the
        // reverse.
        if (normal) *normal = -*normal;
        return g;
    }
    return BoxBox(Frame(self), Frame(other), normal);
}

Vector3 ClosestPoint(const WorldShape& s, Vector3 p) {
    if (s.kind == ShapeKind::Box) {
        const Frame f(s);
        Vector3 l = ClampToBox(ToLocal(f, p), f.half);
        return f.c + ToWorldDir(f, l);
    }
    Vector3 c = ClosestOnSegment(s.a, s.b, p);
    Vector3 d = p - c;
    float d2 = d.sqrMagnitude();
    // This also catches a point on the core, so the division below never sees a zero length.
    if (d2 <= s.radius * s.radius) return p;
    return c + d * (s.radius / std::sqrt(d2));
}

namespace {
// Entry distance of a ray into a sphere; false when it misses or starts inside.
bool RaySphere(Vector3 c, float r, Vector3 o, Vector3 dir, float& t) {
    // Solves t*t + 2*b*t + cc = 0, which needs a unit dir, and takes the smaller root. From
    // (-3,0,0) along +x to a unit sphere at the origin, b = -3 and cc = 8, so t = 3 - 1 = 2.
    Vector3 m = o - c;
    float b = Dot(m, dir);
    float cc = Dot(m, m) - r * r;
    if (cc <= 0) return false;
    if (b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

// Entry into the side of the cylinder a..b (ends open).
bool RayCylinder(Vector3 a, Vector3 b, float r, Vector3 o, Vector3 dir, float& t) {
    Vector3 axis = b - a;
    float len = axis.magnitude();
    if (len <= 1e-6f) return false;
    axis = axis / len;
    Vector3 m = o - a;
    float md = Dot(m, axis), nd = Dot(dir, axis);
    // The same quadratic with the parts along the axis removed, leaving a ray against a circle.
    float qa = 1.0f - nd * nd;
    float qb = Dot(m, dir) - md * nd;
    float qc = Dot(m, m) - md * md - r * r;
    if (qa <= 1e-8f) return false;  // parallel to the axis: only the caps can be hit
    if (qc <= 0) return false;      // starts within the infinite cylinder: the side is not entered
    float disc = qb * qb - qa * qc;
    if (disc < 0) return false;
    float hit = (-qb - std::sqrt(disc)) / qa;
    if (hit < 0) return false;
    float along = md + hit * nd;
    // Beyond the ends the side does not exist; there the end spheres tested by RayHit take over.
    if (along < 0 || along > len) return false;
    t = hit;
    return true;
}
}  // namespace

bool RayHit(const WorldShape& shape, Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal) {
    if (shape.empty) return false;
    if (shape.kind == ShapeKind::Box) {
        const Frame s(shape);
        Vector3 lo = ToLocal(s, origin);
        Vector3 ld = {Dot(dir, s.axis[0]), Dot(dir, s.axis[1]), Dot(dir, s.axis[2])};
        float tmin = -INFINITY, tmax = INFINITY;
        int hitAxis = -1;
        float hitSign = 1;
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            if (std::fabs(lo[k]) > s.half[k]) inside = false;
            // A ray parallel to this pair of faces never crosses them: it misses if it starts
            // outside them, and otherwise they set no limit. Skipping also avoids dividing by
            // zero.
            if (std::fabs(ld[k]) < 1e-12f) {
                if (std::fabs(lo[k]) > s.half[k]) return false;
                continue;
            }
            float t1 = (-s.half[k] - lo[k]) / ld[k], t2 = (s.half[k] - lo[k]) / ld[k];
            // Moving along +axis, the ray enters by the negative face, hence -1; the swap means it
            // travels the other way. From local x = -3 along +x with half extent 1, t1 = 2 and t2
            // = 4, and the normal is -x.
            float sign = -1;
            if (t1 > t2) {
                std::swap(t1, t2);
                sign = 1;
            }
            // The ray is inside the box only once it has entered all slabs, so the latest entry
            // marks the face hit.
            if (t1 > tmin) {
                tmin = t1;
                hitAxis = k;
                hitSign = sign;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        if (inside || hitAxis < 0 || tmin < 0 || tmin > maxDistance) return false;
        distance = tmin;
        normal = s.axis[hitAxis] * hitSign;
        return true;
    }
    const WorldShape& s = shape;
    // A sphere of radius 0 stands for the origin, so a negative gap means the ray starts inside.
    if (Gap(WorldShape::Sphere(origin, 0), s) < 0) return false;
    float best = INFINITY, t = 0;
    if (RaySphere(s.a, s.radius, origin, dir, t)) best = std::min(best, t);
    // A capsule's surface is made of two end spheres and a side, and the earliest entry among them
    // is the visible one.
    if (!(s.a == s.b)) {
        if (RaySphere(s.b, s.radius, origin, dir, t)) best = std::min(best, t);
        if (RayCylinder(s.a, s.b, s.radius, origin, dir, t)) best = std::min(best, t);
    }
    if (!(best <= maxDistance)) return false;
    distance = best;
    Vector3 p = origin + dir * best;
    normal = (p - ClosestOnSegment(s.a, s.b, p)).normalized();
    return true;
}
