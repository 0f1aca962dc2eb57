/*
 * Turns a JSON array of timed set-points into the stick direction for a given moment. Load reads
 * the file and hands its text to Parse, which throws InputScriptError at the first broken rule,
 * naming the file and the JSON path. Times may not fall from one point to the next, and
 * DirectionAt relies on that when it walks the caller's cursor forward. The script keeps no
 * position of its own.
 */
#include "app/session/input_script.h"

#include <algorithm>
#include <cmath>

#include "platform/resources/input_file.h"
#include "platform/serialization/json.h"

namespace {
[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& rule) {
    throw InputScriptError(file + ": " + (path.empty() ? "/" : path) + ": " + rule);
}

double Number(const Json& point, const char* key, const std::string& file, const std::string& path) {
    const std::string at = path + "/" + key;
    auto it = point.find(key);
    if (it == point.end()) Fail(file, at, "is missing");
    if (!it->is_number()) Fail(file, at, "must be a number");
    const double v = it->get<double>();
    if (!std::isfinite(v)) Fail(file, at, "must be a finite number");
    return v;
}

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
        Fail(file.string(), "", std::string("cannot be read: ") + e.what());
    }
    return Parse(text, file.string());
}

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
    std::string parseError;
    std::optional<Json> json = TryParseJson(text, &parseError);
    if (!json) Fail(file, "", "is not valid JSON (" + parseError + ")");
    if (!json->is_array()) Fail(file, "", "must be an array of {\"t\", \"x\", \"y\"} set-points");

    InputScript script;
    script.points_.reserve(json->size());
    for (size_t i = 0; i < json->size(); ++i) {
        const Json& point = (*json)[i];
        const std::string path = "/" + std::to_string(i);
        if (!point.is_object()) Fail(file, path, "must be an object {\"t\", \"x\", \"y\"}");
        for (const auto& [key, value] : point.items())
            if (key != "t" && key != "x" && key != "y") Fail(file, path + "/" + key, "is not a set-point field (t, x, y)");
        JoystickSetPoint p;
        p.t = Number(point, "t", file, path);
        if (p.t < 0) Fail(file, path + "/t", "must be a time >= 0");
        // Equal times pass. With two points at t = 2, DirectionAt(2) steps over both and the later
        // one wins.
        if (!script.points_.empty() && p.t < script.points_.back().t)
            Fail(file, path + "/t", "must not be earlier than the point before");
        p.direction = StickDirection(Number(point, "x", file, path), Number(point, "y", file, path));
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
