/*
 * Does the vector, colour and quaternion arithmetic, with no state kept between calls. Quaternions
 * are held as x, y, z, w; AngleAxis builds them from a turn, LookRotation from directions by way
 * of FromBasis or FromToRotation, and SlerpUnclamped blends them for Slerp and RotateTowards. Many
 * functions catch degenerate input, such as a zero vector or opposite directions, before it
 * reaches a division. Angles are in degrees, except in Vector3::RotateTowards, which takes
 * radians.
 */
#include "platform/math/math.h"

#include <cstdio>
#include <cstring>

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares leaves the square root to vectors that really are too long.
    if (sq > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    // The zero test prevents a division by zero below, and the second test lands exactly on the
    // target instead of passing it. A negative step fails the second test and moves away from the
    // target.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = std::sqrt(sq);
    return current + d / dist * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) {
    float sq = n.sqrMagnitude();
    if (sq < 1e-12f) return v;
    // Dividing by the squared length lets n have any length; one too short to define a plane has
    // already returned v unchanged.
    return v - n * (Dot(v, n) / sq);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where the arc cosine is NaN.
    float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return Mathf::Acos(d) * Mathf::Rad2Deg;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float curMag = current.magnitude();
    float tgtMag = target.magnitude();
    // A vector of almost no length has no direction to turn, so it moves in a straight line by the
    // magnitude step alone.
    if (curMag < 1e-6f || tgtMag < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 a = current / curMag;
    Vector3 b = target / tgtMag;
    float dot = Mathf::Clamp(Dot(a, b), -1.0f, 1.0f);
    float angle = Mathf::Acos(dot);
    float newMag = Mathf::MoveTowards(curMag, tgtMag, maxMagnitudeDelta);
    if (angle <= maxRadiansDelta || angle < 1e-6f) return b * newMag;
    Vector3 axis = Cross(a, b);
    if (axis.sqrMagnitude() < 1e-12f) {
        // Opposite directions: any perpendicular axis would do; world up keeps a level heading level
        // (a boat told to turn round must yaw, not pitch over).
        axis = std::fabs(a.y) < 0.99f ? Vector3::up() : Vector3::right();
    }
    axis = axis.normalized();
    // Direction and length change separately. From (0, 0, 2) towards (4, 0, 0) with steps of pi/4
    // and 1, the heading turns 45 degrees and the length becomes 3.
    Quaternion q = Quaternion::AngleAxis(maxRadiansDelta * Mathf::Rad2Deg, axis);
    return (q * a).normalized() * newMag;
}

Color Color::Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour; eight digits overwrite it.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            // "8F" becomes 8 * 16 + 15 = 143.
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    // `out` is written only after every digit has parsed, so a failure leaves it untouched.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// The product turns by `o` first and then by this one, so the order of the operands matters.
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // Most transforms of a scene are not turned, and world positions go through every one up the
    // chain: no turn, no work (the formula below gives v too).
    if (x == 0.0f && y == 0.0f && z == 0.0f) return v;
    // v' = v + 2w(q×v) + 2q×(q×v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    // The half angle is needed because rotating a vector applies the quaternion twice. For 90
    // degrees about y the result is about (0, 0.71, 0, 0.71).
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = Mathf::Sin(h);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-12f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// Each branch takes one component as 0.25 * s and divides by s, so the branch is chosen to keep s
// well away from zero. A half turn about x has m00 = 1 and m11 = m22 = -1: the trace is -1, the
// second branch gives s = 4 and x = 1. The axes must be perpendicular unit vectors.
static Quaternion FromBasis(Vector3 xa, Vector3 ya, Vector3 za) {
    // Columns xa, ya, za of a rotation matrix.
    float m00 = xa.x, m01 = ya.x, m02 = za.x;
    float m10 = xa.y, m11 = ya.y, m12 = za.y;
    float m20 = xa.z, m21 = ya.z, m22 = za.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 z = forward.normalized();
    if (z.sqrMagnitude() == 0.0f) return identity();
    Vector3 x = Vector3::Cross(up, z);
    if (x.sqrMagnitude() < 1e-10f) {
        // Looking straight along `up`: turn from +z instead.
        return FromToRotation(Vector3::forward(), z);
    }
    x = x.normalized();
    // Already of unit length, since z and x are perpendicular units. The forward direction is kept
    // exactly, and `up` is followed only as far as that allows.
    Vector3 y = Vector3::Cross(z, x);
    return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    // For opposite directions the cross product and 1 + d both vanish, so this makes a half turn
    // about a perpendicular axis, trying world up when `a` lies along the x axis.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Normalizing this gives the half angle without trigonometry: at 90 degrees the cross product
    // has length 1 and w is 1, and both become about 0.71.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(Dot(a, b));
    d = d > 1.0f ? 1.0f : d;
    // Rotations less than about 0.16 degrees apart count as equal; RotateTowards relies on this
    // exact zero to avoid its division and snap to the target.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return 2.0f * Mathf::Acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // Flipping b keeps its rotation but makes the blend take the shorter way round.
    if (d < 0.0f) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Close to parallel the sine below nears zero, so a straight blend, normalized, replaces the
    // division.
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float th = Mathf::Acos(d);
    float s = Mathf::Sin(th);
    float wa = Mathf::Sin((1 - t) * th) / s, wb = Mathf::Sin(t * th) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3; the cap at 1 prevents overshooting.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from it.
    Quaternion q = Normalize(*this);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = Mathf::Asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = Mathf::Atan2(m02, m22);
        ez = Mathf::Atan2(m10, m11);
    } else {
        // With x at plus or minus 90 degrees, y and z turn about the same axis and m02 and m22
        // vanish, so the whole turn is given to y and z is set to zero.
        ey = Mathf::Atan2(-m20, m00);
        ez = 0.0f;
    }
    auto wrap = [](float rad) {
        float d = rad * Mathf::Rad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // -90 becomes 270; a tiny negative angle plus 360 can round to 360 itself, which this
        // brings back to 0.
        if (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}
