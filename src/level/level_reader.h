#pragma once
// Reads level data out of JSON with a path for every value, so that a broken file is reported as
// "levels/harbour.json: /fishAreas/2/amountFish: must be an integer >= 0" and nothing is built from it.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/math/math.h"

/// A level file that cannot be used: which file, where in it, and which rule it breaks.
class LevelError : public std::runtime_error {
public:
    LevelError(std::string file, std::string path, std::string rule)
        : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": " + rule),
          file_(std::move(file)), path_(std::move(path)), rule_(std::move(rule)) {}
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& rule() const { return rule_; }

private:
    std::string file_, path_, rule_;
};

/// A view of one JSON value and its path. Every getter checks type and range and throws LevelError.
class LevelReader {
public:
    LevelReader(const nlohmann::json& value, std::string file, std::string path = "")
        : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

    /// Parses text; a syntax error is reported with the byte offset.
    static nlohmann::json Parse(const std::string& text, const std::string& file);

    const std::string& path() const { return path_; }
    const nlohmann::json& json() const { return *value_; }
    [[noreturn]] void Fail(const std::string& rule) const { throw LevelError(file_, path_, rule); }

    bool Has(const char* key) const;
    /// The member `key` of this object, of any type ("is missing" when absent).
    LevelReader Member(const char* key) const { return Child(key); }
    LevelReader Object(const char* key) const;      // must be an object
    LevelReader Array(const char* key) const;       // must be an array
    LevelReader At(size_t index) const;
    size_t Size() const;                            // of this array
    bool IsArray() const { return value_->is_array(); }
    /// The member names of this object, in file order as the parser keeps them (sorted).
    std::vector<std::string> Keys() const;
    /// Every member of this object must be one of `known`: a misspelt optional field would
    /// otherwise be ignored without a word.
    void AllowOnly(std::initializer_list<const char*> known) const { AllowOnly(std::vector<const char*>(known)); }
    void AllowOnly(const std::vector<const char*>& known) const;

    int Int(const char* key, int min = INT32_MIN, int max = INT32_MAX) const;
    float Float(const char* key) const;
    float Float(const char* key, float min, float max = 3.4e38f) const;
    bool Bool(const char* key) const;
    std::string String(const char* key) const;      // non-empty
    Vector2 Vec2(const char* key) const;
    Vector3 Vec3(const char* key) const;
    Color ColorValue(const char* key) const;        // "#rrggbb" / "#rrggbbaa" or [r, g, b(, a)] in 0..1

    // Optional forms return the fallback when the key is absent (but still check a present value).
    int IntOr(const char* key, int fallback, int min = INT32_MIN, int max = INT32_MAX) const;
    float FloatOr(const char* key, float fallback, float min = -3.4e38f, float max = 3.4e38f) const;
    bool BoolOr(const char* key, bool fallback) const;
    std::string StringOr(const char* key, const std::string& fallback) const;
    Vector3 Vec3Or(const char* key, Vector3 fallback) const;

    // The value itself (for array elements that are numbers or vectors).
    float AsFloat() const;
    int AsInt(int min = INT32_MIN, int max = INT32_MAX) const;
    Vector3 AsVec3() const;
    std::string AsString() const;

private:
    LevelReader Child(const char* key) const;
    std::string ChildPath(const char* key) const;
    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};
