/*
 * Converts JSON values to the level's floats, vectors and colours, failing at the path of the
 * offending value. Vectors and colour arrays read their elements through AsFloat, so its type and
 * magnitude checks hold for them too; their own range checks come after.
 */
#include "level/level_reader.h"

#include <cmath>

namespace {
// The minimum is exclusive when aboveMin is set, the maximum always inclusive: kPositive refuses 0
// and accepts 100000.
bool Within(double v, Bound bound) { return (bound.aboveMin ? v > bound.min : v >= bound.min) && v <= bound.max; }
}  // namespace

std::string LevelReader::NumberRule(Bound bound) {
    return RangeRule("a number", bound.min, bound.max, bound.aboveMin, -kLargestNumber, kLargestNumber);
}

float LevelReader::AsFloat(Bound bound) const {
    if (!json().is_number()) Fail(NumberRule(bound));
    double d = json().get<double>();
    // Must precede the cast: converting a double beyond float's range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > kLargestNumber)
        Fail("must be a finite number from " + Decimal(-kLargestNumber) + " to " + Decimal(kLargestNumber));
    const float f = static_cast<float>(d);
    // Tests the narrowed value, the one callers get: 1e-50 becomes 0 and so fails kPositive.
    if (!Within(f, bound)) Fail(NumberRule(bound));
    return f;
}

Vector2 LevelReader::AsVec2(Bound bound) const {
    if (!json().is_array() || json().size() != 2) Fail("must be an array of 2 numbers [x, y]");
    // Read without the bound first, so [-1, "a"] under kNonNegative reports the string at index 1,
    // not the -1.
    const Vector2 out{At(0).AsFloat(), At(1).AsFloat()};
    if (!Within(out.x, bound)) At(0).Fail(NumberRule(bound));
    if (!Within(out.y, bound)) At(1).Fail(NumberRule(bound));
    return out;
}

Vector3 LevelReader::AsVec3(Bound bound) const {
    if (!json().is_array() || json().size() != 3) Fail("must be an array of 3 numbers [x, y, z]");
    Vector3 out;
    for (int i = 0; i < 3; ++i) out[i] = At(static_cast<size_t>(i)).AsFloat();
    for (int i = 0; i < 3; ++i)
        if (!Within(out[i], bound)) At(static_cast<size_t>(i)).Fail(NumberRule(bound));
    return out;
}

Color LevelReader::AsColor() const {
    const auto& v = json();
    Color out;
    if (v.is_string()) {
        if (!Color::FromHex(v.get<std::string>().c_str(), out)) Fail("must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return out;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha stays 1 when the array has three channels.
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            LevelReader e = At(i);
            ch[i] = e.AsFloat();
            if (ch[i] < 0 || ch[i] > 1) e.Fail("must be a number in [0, 1]");
        }
        return {ch[0], ch[1], ch[2], ch[3]};
    }
    Fail("must be a colour \"#rrggbb\" or [r, g, b] in 0..1");
}
