#include "app/session/input_script.h"

#include <algorithm>
#include <cmath>

#include "platform/resources/input_file.h"

namespace {
// The stick's direction at a set-point. The joystick cuts a longer one to length 1 in single
// precision, where the squared length of anything beyond about 1.8e19 overflows (and a number
// beyond 3.4e38 is no float at all): such a direction is brought down to its longest side first.
Vector2 StickDirection(double x, double y) {
    constexpr double kLongest = 1e18;
    const double longest = std::max(std::fabs(x), std::fabs(y));
    // Dividing both sides by the longest keeps the direction: (3e20, 4e20) becomes (0.75, 1),
    // which the joystick can then cut to length 1.
    if (longest > kLongest) x /= longest, y /= longest;
    return {static_cast<float>(x), static_cast<float>(y)};
}
}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ReadInputFile(file, kMaxBytes, "an input script");
    } catch (const InputFileError& e) {
        throw JsonError(file.string(), "", std::string("cannot be read: ") + e.what());
    }
    return Parse(text, file.string());
}

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
    const Json json = JsonReader::Parse(text, file);
    const JsonReader points(json, file);
    if (!points.IsArray()) points.Fail("must be an array of {\"t\", \"x\", \"y\"} set-points");

    InputScript script;
    script.points_.reserve(points.Size());
    for (size_t i = 0; i < points.Size(); ++i) {
        const JsonReader point = points.At(i);
        if (!point.IsObject()) point.Fail("must be an object {\"t\", \"x\", \"y\"}");
        point.AllowOnly({"t", "x", "y"});
        JoystickSetPoint p;
        const JsonReader t = point.Member("t");
        p.t = t.AsNumber();
        if (p.t < 0) t.Fail("must be a time >= 0");
        if (!script.points_.empty() && p.t < script.points_.back().t) t.Fail("must not be earlier than the point before");
        const double x = point.Member("x").AsNumber();  // before y: a point wrong in both is told of x
        p.direction = StickDirection(x, point.Member("y").AsNumber());
        script.points_.push_back(p);
    }
    return script;
}

Vector2 InputScript::DirectionAt(double t, size_t& cursor) const {
    // A cursor equal to the size is valid: every point has been reached and the last is held. Only
    // a larger one, which cannot belong to this script, starts again from the first point.
    if (cursor > points_.size()) cursor = 0;
    while (cursor < points_.size() && points_[cursor].t <= t) ++cursor;
    return cursor == 0 ? Vector2{} : points_[cursor - 1].direction;
}
