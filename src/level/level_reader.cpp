#include "level/level_reader.h"

#include <cmath>

namespace {
// JSON pointer escaping, so keys with '/' or '~' still give a readable path.
std::string Escape(const char* key) {
    std::string out;
    for (const char* p = key; *p; ++p) {
        if (*p == '~') out += "~0";
        else if (*p == '/') out += "~1";
        else out += *p;
    }
    return out;
}

std::string RangeRule(const char* what, double min, double max, double lowest, double highest) {
    std::string r = std::string("must be ") + what;
    auto num = [](double v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    if (min > lowest && max < highest) r += " in [" + num(min) + ", " + num(max) + "]";
    else if (min > lowest) r += " >= " + num(min);
    else if (max < highest) r += " <= " + num(max);
    return r;
}
}  // namespace

nlohmann::json LevelReader::Parse(const std::string& text, const std::string& file) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw LevelError(file, "", "is not valid JSON (byte " + std::to_string(e.byte) + ")");
    }
}

std::string LevelReader::ChildPath(const char* key) const { return path_ + "/" + Escape(key); }

bool LevelReader::Has(const char* key) const { return value_->is_object() && value_->contains(key); }

LevelReader LevelReader::Child(const char* key) const {
    if (!value_->is_object()) Fail("must be an object");
    auto it = value_->find(key);
    if (it == value_->end()) throw LevelError(file_, ChildPath(key), "is missing");
    return LevelReader(*it, file_, ChildPath(key));
}

LevelReader LevelReader::Object(const char* key) const {
    LevelReader r = Child(key);
    if (!r.value_->is_object()) r.Fail("must be an object");
    return r;
}

LevelReader LevelReader::Array(const char* key) const {
    LevelReader r = Child(key);
    if (!r.value_->is_array()) r.Fail("must be an array");
    return r;
}

LevelReader LevelReader::At(size_t index) const {
    if (!value_->is_array()) Fail("must be an array");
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
    bool integral = v.is_number_integer() || (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>());
    if (!integral) Fail(RangeRule("an integer", min, max, INT32_MIN, INT32_MAX));
    double d = v.get<double>();
    if (d < min || d > max) Fail(RangeRule("an integer", min, max, INT32_MIN, INT32_MAX));
    return static_cast<int>(d);
}

float LevelReader::AsFloat() const {
    if (!value_->is_number()) Fail("must be a number");
    double d = value_->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) Fail("must be a finite number");
    return static_cast<float>(d);
}

std::string LevelReader::AsString() const {
    if (!value_->is_string() || value_->get<std::string>().empty()) Fail("must be a non-empty string");
    return value_->get<std::string>();
}

Vector3 LevelReader::AsVec3() const {
    const auto& v = *value_;
    if (!v.is_array() || v.size() != 3) Fail("must be an array of 3 numbers [x, y, z]");
    Vector3 out;
    for (int i = 0; i < 3; ++i) out[i] = At(static_cast<size_t>(i)).AsFloat();
    return out;
}

int LevelReader::Int(const char* key, int min, int max) const { return Child(key).AsInt(min, max); }

float LevelReader::Float(const char* key) const { return Child(key).AsFloat(); }

float LevelReader::Float(const char* key, float min, float max) const {
    LevelReader c = Child(key);
    if (!c.value_->is_number()) c.Fail(RangeRule("a number", min, max, -3.4e38f, 3.4e38f));
    float f = c.AsFloat();
    if (f < min || f > max) c.Fail(RangeRule("a number", min, max, -3.4e38f, 3.4e38f));
    return f;
}

bool LevelReader::Bool(const char* key) const {
    LevelReader c = Child(key);
    if (!c.value_->is_boolean()) c.Fail("must be true or false");
    return c.value_->get<bool>();
}

std::string LevelReader::String(const char* key) const { return Child(key).AsString(); }

Vector2 LevelReader::Vec2(const char* key) const {
    LevelReader c = Child(key);
    if (!c.value_->is_array() || c.value_->size() != 2) c.Fail("must be an array of 2 numbers [x, y]");
    return {c.At(0).AsFloat(), c.At(1).AsFloat()};
}

Vector3 LevelReader::Vec3(const char* key) const { return Child(key).AsVec3(); }

Color LevelReader::ColorValue(const char* key) const {
    LevelReader c = Child(key);
    const auto& v = *c.value_;
    Color out;
    if (v.is_string()) {
        if (!Color::FromHex(v.get<std::string>().c_str(), out)) c.Fail("must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return out;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            LevelReader e = c.At(i);
            ch[i] = e.AsFloat();
            if (ch[i] < 0 || ch[i] > 1) e.Fail("must be a number in [0, 1]");
        }
        return {ch[0], ch[1], ch[2], ch[3]};
    }
    c.Fail("must be a colour \"#rrggbb\" or [r, g, b] in 0..1");
}

int LevelReader::IntOr(const char* key, int fallback, int min, int max) const {
    return Has(key) ? Int(key, min, max) : fallback;
}
float LevelReader::FloatOr(const char* key, float fallback, float min, float max) const {
    return Has(key) ? Float(key, min, max) : fallback;
}
bool LevelReader::BoolOr(const char* key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }
std::string LevelReader::StringOr(const char* key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
}
Vector3 LevelReader::Vec3Or(const char* key, Vector3 fallback) const { return Has(key) ? Vec3(key) : fallback; }
