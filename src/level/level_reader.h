#pragma once
// Reads level data out of JSON with a path for every value, so that a broken file is reported as
// "levels/harbour.json: /fishAreas/2/fishLevel: must be an integer >= 0" (a JsonError) and nothing
// is built from it. The engine's JsonReader (platform/serialization/json_reader.h) is the
// path-aware core; this adds the level's numbers, vectors and colours. level_fields.h builds the
// one-line field declarations of the sections on top of this.
#include <string>

#include "platform/math/math.h"
#include "platform/serialization/json_reader.h"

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

/// A view of one JSON value of a level file and its path. Every read checks type and range and
/// throws JsonError.
class LevelReader : public JsonReader {
public:
    using JsonReader::JsonReader;
    explicit LevelReader(const JsonReader& value) : JsonReader(value) {}

    // The structure, as JsonReader's, each part a LevelReader again.
    LevelReader Member(const char* key) const { return LevelReader(JsonReader::Member(key)); }
    LevelReader Object(const char* key) const { return LevelReader(JsonReader::Object(key)); }
    LevelReader Array(const char* key) const { return LevelReader(JsonReader::Array(key)); }
    LevelReader At(size_t index) const { return LevelReader(JsonReader::At(index)); }

    // The level's own values.
    float AsFloat(Bound bound = kAnyNumber) const;
    /// Each component within `bound`, checked once all of them are numbers.
    Vector2 AsVec2(Bound bound = kAnyNumber) const;
    Vector3 AsVec3(Bound bound = kAnyNumber) const;
    Color AsColor() const;                          // "#rrggbb" / "#rrggbbaa" or [r, g, b(, a)] in 0..1

private:
    static std::string NumberRule(Bound bound);
};
