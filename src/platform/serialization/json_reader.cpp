/*
 * Walks a parsed JSON tree through small views, each holding a pointer to one value together with
 * the file name and the path that led to it. Stepping to a member or an element makes a new view
 * with a longer path, and the As... readers at the end of such a chain test the kind of value
 * before converting it. A failed test throws a JsonError built from the view's own file and path.
 * The views own no JSON, so the parsed tree must outlive them.
 */
#include "platform/serialization/json_reader.h"

#include <cmath>
#include <optional>

namespace {
// JSON pointer escaping, so keys with '/' or '~' still give a readable path.
std::string Escape(const char* key) {
    std::string out;
    for (const char* p = key; *p; ++p) {
        // One pass over the key, so the "~" of an escape just written is not escaped again:
        // "a/b~c" gives "a~1b~0c".
        if (*p == '~') out += "~0";
        else if (*p == '/') out += "~1";
        else out += *p;
    }
    return out;
}
}  // namespace

// The base class is initialised first, so the message is put together before the three strings are
// moved into the members.
JsonError::JsonError(std::string file, std::string path, std::string rule)
    : SerializationError(file + ": " + (path.empty() ? "/" : path) + ": " + rule),
      file_(std::move(file)), path_(std::move(path)), rule_(std::move(rule)) {}

Json JsonReader::Parse(std::string_view text, const std::string& file) {
    std::string why;
    std::optional<Json> json = TryParseJson(text, &why);
    if (!json) throw JsonError(file, "", "is not valid JSON (" + why + ")");
    return std::move(*json);
}

std::string JsonReader::Decimal(double v) {
    // std::to_string writes six decimals: 0.5 starts as "0.500000" and loses its zeros, 100
    // shrinks to "100." and then "100". The point stops the loop before it reaches zeros of the
    // whole part.
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string JsonReader::RangeRule(const char* what, double min, double max, bool aboveMin, double lowest, double highest) {
    std::string r = std::string("must be ") + what;
    // Strict comparisons leave out an end equal to the kind's own limit: AsInt(0) reports "must be
    // an integer >= 0", AsInt(1, 5) "must be an integer in [1, 5]".
    const bool low = min > lowest, high = max < highest;
    if (low && high) r += (aboveMin ? " in (" : " in [") + Decimal(min) + ", " + Decimal(max) + "]";
    else if (low) r += (aboveMin ? " > " : " >= ") + Decimal(min);
    else if (high) r += " <= " + Decimal(max);
    return r;
}

std::string JsonReader::ChildPath(const char* key) const { return path_ + "/" + Escape(key); }

// False for a value that is not an object, where Member throws; a member holding null counts as
// present.
bool JsonReader::Has(const char* key) const { return value_->is_object() && value_->contains(key); }

void JsonReader::FailMissing(const char* key, const std::string& why) const {
    throw JsonError(file_, ChildPath(key), "is missing: " + why);
}

JsonReader JsonReader::Member(const char* key) const {
    if (!value_->is_object()) Fail("must be an object");
    auto it = value_->find(key);
    if (it == value_->end()) throw JsonError(file_, ChildPath(key), "is missing");
    return JsonReader(*it, file_, ChildPath(key));
}

JsonReader JsonReader::Object(const char* key) const {
    JsonReader r = Member(key);
    // Fails through the child, so the error names the member's path and not its parent's.
    if (!r.value_->is_object()) r.Fail("must be an object");
    return r;
}

JsonReader JsonReader::Array(const char* key) const {
    JsonReader r = Member(key);
    if (!r.value_->is_array()) r.Fail("must be an array");
    return r;
}

JsonReader JsonReader::At(size_t index) const {
    if (!value_->is_array()) Fail("must be an array");
    if (index >= value_->size()) Fail("needs an element " + std::to_string(index));
    return JsonReader((*value_)[index], file_, path_ + "/" + std::to_string(index));
}

std::vector<std::string> JsonReader::Keys() const {
    if (!value_->is_object()) Fail("must be an object");
    std::vector<std::string> keys;
    for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
    return keys;
}

void JsonReader::AllowOnly(const std::vector<const char*>& known) const {
    if (!value_->is_object()) Fail("must be an object");
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (!found) {
            std::string list;
            for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            throw JsonError(file_, ChildPath(it.key().c_str()), "is not a known field (known here: " + list + ")");
        }
    }
}

size_t JsonReader::Size() const {
    if (!value_->is_array()) Fail("must be an array");
    return value_->size();
}

int JsonReader::AsInt(int min, int max) const {
    const auto& v = *value_;
    // A whole number written as a float passes: 3.0 is taken as 3, while 3.5 is refused.
    const bool integral = v.is_number_integer() || (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>());
    // The kind is tested first because get<double> on a string would throw the library's own
    // exception. The range is compared as double, before the cast, since casting a value outside
    // int is undefined; 3000000000 stops here even with the default bounds.
    if (!integral || v.get<double>() < min || v.get<double>() > max)
        Fail(RangeRule("an integer", min, max, false, INT32_MIN, INT32_MAX));
    return static_cast<int>(v.get<double>());
}

double JsonReader::AsNumber() const {
    if (!value_->is_number()) Fail("must be a number");
    const double d = value_->get<double>();
    if (!std::isfinite(d)) Fail("must be a finite number");
    return d;
}

bool JsonReader::AsBool() const {
    if (!value_->is_boolean()) Fail("must be true or false");
    return value_->get<bool>();
}

std::string JsonReader::AsString() const {
    if (!value_->is_string() || value_->get<std::string>().empty()) Fail("must be a non-empty string");
    return value_->get<std::string>();
}

std::string JsonReader::AsText() const {
    if (!value_->is_string()) Fail("must be a string");
    return value_->get<std::string>();
}
