/*
 * Reads typed values out of a JSON tree while tracking where each one lies. Parse makes the tree,
 * and Member, Object, Array and At step down it, each returning a new view whose path is one part
 * longer. The As methods check type and range at the end of that walk and throw a LevelError with
 * the path on a mismatch. A view holds only a pointer to its value, so the JSON must outlive every
 * reader made from it.
 */
#include "level/level_reader.h"

#include <cmath>
#include <optional>

#include "platform/serialization/json.h"

namespace {
// JSON pointer escaping, so keys with '/' or '~' still give a readable path.
std::string Escape(const char* key) {
    // Each input character is handled once, so the '~' written for a '/' is not escaped again:
    // "a/b~c" becomes "a~1b~0c".
    std::string out;
    for (const char* p = key; *p; ++p) {
        if (*p == '~') out += "~0";
        else if (*p == '/') out += "~1";
        else out += *p;
    }
    return out;
}

// "0.5", "179", "-100000": a bound as the rules spell it.
std::string Decimal(double v) {
    // to_string writes six decimals, so the zeros stripped next stop at the point at the latest:
    // "179.000000" becomes "179." and then "179", while 100000 keeps its own zeros.
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// "must be a number >= 0": the rule for a value of kind `what` in [min, max], naming only the
// ends that are narrower than the kind's own (`lowest`, `highest`).
std::string RangeRule(const char* what, Bound bound, double lowest, double highest) {
    std::string r = std::string("must be ") + what;
    // An end equal to the kind's own limit goes unmentioned: {1, 179} gives "in [1, 179]",
    // kPositive gives "> 0", and kAnyNumber adds nothing.
    const bool low = bound.min > lowest, high = bound.max < highest;
    if (low && high) r += (bound.aboveMin ? " in (" : " in [") + Decimal(bound.min) + ", " + Decimal(bound.max) + "]";
    else if (low) r += (bound.aboveMin ? " > " : " >= ") + Decimal(bound.min);
    else if (high) r += " <= " + Decimal(bound.max);
    return r;
}

// The upper end is always included; only the lower can be exclusive. NaN fails every comparison
// and so is never within.
bool Within(double v, Bound bound) { return (bound.aboveMin ? v > bound.min : v >= bound.min) && v <= bound.max; }

std::string NumberRule(Bound bound) { return RangeRule("a number", bound, -kLargestNumber, kLargestNumber); }
}  // namespace

nlohmann::json LevelReader::Parse(const std::string& text, const std::string& file) {
    std::string why;
    std::optional<nlohmann::json> json = TryParseJson(text, &why);
    if (!json) throw LevelError(file, "", "is not valid JSON (" + why + ")");
    // The move hands over the tree instead of copying it out of the optional.
    return std::move(*json);
}

std::string LevelReader::ChildPath(const char* key) const { return path_ + "/" + Escape(key); }

// False for a value that is not an object, too; a member whose value is null counts as present.
bool LevelReader::Has(const char* key) const { return value_->is_object() && value_->contains(key); }

void LevelReader::FailMissing(const char* key, const std::string& why) const {
    throw LevelError(file_, ChildPath(key), "is missing: " + why);
}

LevelReader LevelReader::Member(const char* key) const {
    // A wrong type is reported at this value's path, an absent key at the path the member would
    // have had.
    if (!value_->is_object()) Fail("must be an object");
    auto it = value_->find(key);
    if (it == value_->end()) throw LevelError(file_, ChildPath(key), "is missing");
    return LevelReader(*it, file_, ChildPath(key));
}

LevelReader LevelReader::Object(const char* key) const {
    LevelReader r = Member(key);
    // Fail is called on the member's reader, so the error names the member and not its parent.
    if (!r.value_->is_object()) r.Fail("must be an object");
    return r;
}

LevelReader LevelReader::Array(const char* key) const {
    LevelReader r = Member(key);
    if (!r.value_->is_array()) r.Fail("must be an array");
    return r;
}

LevelReader LevelReader::At(size_t index) const {
    if (!value_->is_array()) Fail("must be an array");
    // Indices count from zero: an array of two asked for index 2 "needs an element 2".
    if (index >= value_->size()) Fail("needs an element " + std::to_string(index));
    return LevelReader((*value_)[index], file_, path_ + "/" + std::to_string(index));
}

std::vector<std::string> LevelReader::Keys() const {
    if (!value_->is_object()) Fail("must be an object");
    std::vector<std::string> keys;
    for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
    return keys;
}

void LevelReader::AllowOnly(const std::vector<const char*>& known) const {
    if (!value_->is_object()) Fail("must be an object");
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool found = false;
        // Compares the text of the names, not their addresses.
        for (const char* k : known) found = found || it.key() == k;
        if (!found) {
            std::string list;
            for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            throw LevelError(file_, ChildPath(it.key().c_str()), "is not a known field (known here: " + list + ")");
        }
    }
}

size_t LevelReader::Size() const {
    if (!value_->is_array()) Fail("must be an array");
    return value_->size();
}

int LevelReader::AsInt(int min, int max) const {
    const auto& v = *value_;
    // A float with no fractional part counts as an integer: 3.0 is accepted and 3.5 is not.
    const bool integral = v.is_number_integer() || (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>());
    // The type test comes first so that get is not called on a string or object. Comparing as
    // double, which holds every 32-bit int exactly, rejects 5000000000 here instead of letting the
    // cast below overflow.
    if (!integral || v.get<double>() < min || v.get<double>() > max)
        Fail(RangeRule("an integer", {static_cast<double>(min), static_cast<double>(max)}, INT32_MIN, INT32_MAX));
    return static_cast<int>(v.get<double>());
}

float LevelReader::AsFloat(Bound bound) const {
    if (!value_->is_number()) Fail(NumberRule(bound));
    double d = value_->get<double>();
    // Magnitude is checked before narrowing, because converting a double beyond float's range is
    // undefined.
    if (!std::isfinite(d) || std::fabs(d) > kLargestNumber)
        Fail("must be a finite number from " + Decimal(-kLargestNumber) + " to " + Decimal(kLargestNumber));
    const float f = static_cast<float>(d);
    // The bound is tested on the float that will be stored: 1e-60 rounds to 0 and is refused where
    // the value must be > 0.
    if (!Within(f, bound)) Fail(NumberRule(bound));
    return f;
}

bool LevelReader::AsBool() const {
    if (!value_->is_boolean()) Fail("must be true or false");
    return value_->get<bool>();
}

std::string LevelReader::AsString() const {
    if (!value_->is_string() || value_->get<std::string>().empty()) Fail("must be a non-empty string");
    return value_->get<std::string>();
}

Vector2 LevelReader::AsVec2(Bound bound) const {
    if (!value_->is_array() || value_->size() != 2) Fail("must be an array of 2 numbers [x, y]");
    // Elements are read without the bound first, so a wrong type wins over a range error: with
    // kNonNegative, [-1, "a"] is reported at "/1", not "/0".
    const Vector2 out{At(0).AsFloat(), At(1).AsFloat()};
    if (!Within(out.x, bound)) At(0).Fail(NumberRule(bound));
    if (!Within(out.y, bound)) At(1).Fail(NumberRule(bound));
    return out;
}

Vector3 LevelReader::AsVec3(Bound bound) const {
    if (!value_->is_array() || value_->size() != 3) Fail("must be an array of 3 numbers [x, y, z]");
    Vector3 out;
    for (int i = 0; i < 3; ++i) out[i] = At(static_cast<size_t>(i)).AsFloat();
    for (int i = 0; i < 3; ++i)
        if (!Within(out[i], bound)) At(static_cast<size_t>(i)).Fail(NumberRule(bound));
    return out;
}

Color LevelReader::AsColor() const {
    const auto& v = *value_;
    Color out;
    if (v.is_string()) {
        if (!Color::FromHex(v.get<std::string>().c_str(), out)) Fail("must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return out;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so [1, 0, 0] is an opaque red.
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            LevelReader e = At(i);
            ch[i] = e.AsFloat();
            // Fails through the element's reader, so the path ends in the channel's index.
            if (ch[i] < 0 || ch[i] > 1) e.Fail("must be a number in [0, 1]");
        }
        return {ch[0], ch[1], ch[2], ch[3]};
    }
    // Fail does not return, so no colour is needed after it.
    Fail("must be a colour \"#rrggbb\" or [r, g, b] in 0..1");
}
