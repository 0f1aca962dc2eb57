#pragma once
#include "platform/math/vector.h"
#include "platform/scene/transform.h"

namespace Tolvar {

/// Math extensions: ranges and directions between transforms.
struct MathExtentions {
    /// Where `value` lies between min and max, as a fraction; not clamped.
    static float GetPercentOfValueInRange(float value, float min, float max) { return (value - min) / (max - min); }

    /// From one transform's world position to the other's.
    static Vector3 GetDirection(const Transform& from, const Transform& to) { return to.position() - from.position(); }
    static Vector3 GetDirectionNormalized(const Transform& from, const Transform& to) {
        return GetDirection(from, to).normalized();
    }
    static Vector3 GetDirectionIgnoreY(const Transform& from, const Transform& to) {
        Vector3 d = GetDirection(from, to);
        d.y = 0;
        return d;
    }
    static Vector3 GetDirectionNormalizedIgnoreY(const Transform& from, const Transform& to) {
        return GetDirectionIgnoreY(from, to).normalized();
    }
};

}  // namespace Tolvar
