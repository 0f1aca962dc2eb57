#pragma once
// Reads JSON that comes from outside the game (level files, input scripts, item kinds, stored
// tutorial progress) with a path for every value, so that whatever is wrong with it is reported
// in one line, "file: /json/path: rule" ("levels/harbour.json: /fishAreas/2/fishLevel: must be an
// integer >= 0"), and nothing is made of it. The path is a JSON pointer ("/" for the whole text).
//
//     const Json json = JsonReader::Parse(text, "walk.json");
//     const JsonReader script(json, "walk.json");
//     const JsonReader first = script.At(0);
//     first.AllowOnly({"t", "x", "y"});
//     const double t = first.Member("t").AsNumber();
//     if (t < 0) first.Member("t").Fail("must be a time >= 0");
//
// The level's reader (level/level_reader.h) adds its number ranges, vectors and colours on top.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/serialization/json.h"
#include "platform/serialization/serialization_error.h"

/// Outside JSON that cannot be used: which file, where in it, and which rule it breaks.
class JsonError : public SerializationError {
public:
    JsonError(std::string file, std::string path, std::string rule);
    const std::string& file() const { return file_; }
    /// A JSON pointer; empty for the whole text (shown as "/").
    const std::string& path() const { return path_; }
    const std::string& rule() const { return rule_; }

private:
    std::string file_, path_, rule_;
};

/// A view of one JSON value and its path. Every read checks the value and throws JsonError.
class JsonReader {
public:
    JsonReader(const Json& value, std::string file, std::string path = "")
        : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

    /// Parses text; any failure (a syntax error, with its position; a number too large; a NUL
    /// byte) is a JsonError "file: /: is not valid JSON (...)".
    static Json Parse(std::string_view text, const std::string& file);

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const Json& json() const { return *value_; }
    [[noreturn]] void Fail(const std::string& rule) const { throw JsonError(file_, path_, rule); }

    bool Has(const char* key) const;
    /// Reports the member `key` as missing, with the reason it is needed ("is missing: ...").
    [[noreturn]] void FailMissing(const char* key, const std::string& why) const;
    /// The member `key` of this object, of any type ("is missing" when absent).
    JsonReader Member(const char* key) const;
    JsonReader Object(const char* key) const;  // must be an object
    JsonReader Array(const char* key) const;   // must be an array
    JsonReader At(size_t index) const;
    size_t Size() const;                       // of this array
    bool IsArray() const { return value_->is_array(); }
    bool IsObject() const { return value_->is_object(); }
    /// The member names of this object, in the order the parser keeps them (sorted).
    std::vector<std::string> Keys() const;
    /// This must be an object whose members are all among `known`: a misspelt optional field
    /// would otherwise be ignored without a word.
    void AllowOnly(const std::vector<const char*>& known) const;

    // The value itself.
    int AsInt(int min = INT32_MIN, int max = INT32_MAX) const;
    /// Any finite number.
    double AsNumber() const;
    bool AsBool() const;
    std::string AsString() const;  // non-empty
    std::string AsText() const;    // any string, the empty one too

protected:
    std::string ChildPath(const char* key) const;
    /// "0.5", "179", "-100000": a bound as the rules spell it.
    static std::string Decimal(double v);
    /// "must be a number >= 0": the rule for a value of kind `what` within `min` (excluded when
    /// `aboveMin`) and `max`, naming only the ends narrower than the kind's own `lowest` and `highest`.
    static std::string RangeRule(const char* what, double min, double max, bool aboveMin, double lowest, double highest);

private:
    const Json* value_;
    std::string file_;
    std::string path_;
};
