#pragma once
// Reads level data out of JSON with a path for every value, so that a broken file is reported as
// "levels/harbour.json: /fishAreas/2/fishLevel: must be an integer >= 0" and nothing is built from it.
// level_fields.h builds the one-line field declarations of the sections on top of this.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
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

/// The largest magnitude a level number may have. Positions, sizes and whatever is formed from
/// them (squares, sums, grid cells) then stay far inside single precision, which still places
/// things to the centimetre out there: a world 200 km across is room enough.
inline constexpr double kLargestNumber = 100000;

/// The range a number must lie in. Errors spell it out: "must be a number >= 0", "... > 0",
/// "... in [1, 179]"; integers use the same bounds ("must be an integer >= 0").
struct Bound {
    double min = -kLargestNumber;
    double max = kLargestNumber;
    /// `min` itself is out of range ("> 0" rather than ">= 0").
    bool aboveMin = false;
};
inline constexpr Bound kAnyNumber{};
inline constexpr Bound kNonNegative{0.0};
inline constexpr Bound kPositive{0.0, kLargestNumber, true};
constexpr Bound InRange(double min, double max) { return {min, max}; }

/// A view of one JSON value and its path. Every read checks type and range and throws LevelError.
class LevelReader {
public:
    LevelReader(const nlohmann::json& value, std::string file, std::string path = "")
        : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

    /// Parses text; any failure (a syntax error, with its position; a number too large) is a LevelError.
    static nlohmann::json Parse(const std::string& text, const std::string& file);

    const std::string& path() const { return path_; }
    const nlohmann::json& json() const { return *value_; }
    [[noreturn]] void Fail(const std::string& rule) const { throw LevelError(file_, path_, rule); }

    bool Has(const char* key) const;
    /// Reports the member `key` as missing, with the reason it is needed ("is missing: ...").
    [[noreturn]] void FailMissing(const char* key, const std::string& why) const;
    /// The member `key` of this object, of any type ("is missing" when absent).
    LevelReader Member(const char* key) const;
    LevelReader Object(const char* key) const;      // must be an object
    LevelReader Array(const char* key) const;       // must be an array
    LevelReader At(size_t index) const;
    size_t Size() const;                            // of this array
    bool IsArray() const { return value_->is_array(); }
    /// The member names of this object, in the order the parser keeps them (sorted).
    std::vector<std::string> Keys() const;
    /// Every member of this object must be one of `known`: a misspelt optional field would
    /// otherwise be ignored without a word.
    void AllowOnly(const std::vector<const char*>& known) const;

    // The value itself.
    float AsFloat(Bound bound = kAnyNumber) const;
    int AsInt(int min = INT32_MIN, int max = INT32_MAX) const;
    bool AsBool() const;
    std::string AsString() const;                   // non-empty
    /// Each component within `bound`, checked once all of them are numbers.
    Vector2 AsVec2(Bound bound = kAnyNumber) const;
    Vector3 AsVec3(Bound bound = kAnyNumber) const;
    Color AsColor() const;                          // "#rrggbb" / "#rrggbbaa" or [r, g, b(, a)] in 0..1

private:
    std::string ChildPath(const char* key) const;
    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};
