#pragma once
// The kit every level section reads with: a field is one line that names its key, the record
// member it fills and its rule, and the object is checked against exactly those keys.
//
//     ReadObject(value, [&](LevelFields& f) {
//         f.Required("center", area.center);
//         f.Optional("waveHeight", area.surface.waveHeight, kNonNegative);   // else the record's default
//         f.Check([&](const LevelReader& o) { /* a rule between the fields above */ });
//     });
//
// The function runs twice: first only to learn the keys, so that a misspelt key is reported before
// anything it would leave missing; then to read. Keep it to field lines and checks: anything else
// in it would happen twice.
#include <concepts>
#include <map>
#include <string>
#include <vector>

#include "level/level_reader.h"
#include "platform/render/mesh_shape.h"

// ---- Values: one overload per type a field can hold. A record that is read as a nested object
// gets its own ReadValue beside its type; the field lines find it by its argument.
void ReadValue(const LevelReader& value, float& out, Bound bound = kAnyNumber);
void ReadValue(const LevelReader& value, int& out, Bound bound = kAnyNumber);
void ReadValue(const LevelReader& value, bool& out);
void ReadValue(const LevelReader& value, std::string& out);
/// A non-empty array of names.
void ReadValue(const LevelReader& value, std::vector<std::string>& out);
void ReadValue(const LevelReader& value, Vector2& out, Bound bound = kAnyNumber);
void ReadValue(const LevelReader& value, Vector3& out, Bound bound = kAnyNumber);
void ReadValue(const LevelReader& value, Color& out);
void ReadValue(const LevelReader& value, MeshShape& out);

template <class F>
concept FieldReader = std::invocable<F&, const LevelReader&>;

/// The fields of one JSON object, as ReadObject hands them to a section's function.
class LevelFields {
public:
    /// A field the object must hold ("is missing" otherwise).
    template <class T>
        requires(!FieldReader<T>)
    void Required(const char* key, T& out) {
        if (Reading(key)) ReadValue(object_->Member(key), out);
    }
    template <class T>
    void Required(const char* key, T& out, Bound bound) {
        if (Reading(key)) ReadValue(object_->Member(key), out, bound);
    }
    /// A field the object may leave out: `out` then keeps the value it has, the record's default.
    template <class T>
        requires(!FieldReader<T>)
    void Optional(const char* key, T& out) {
        if (Reading(key) && object_->Has(key)) ReadValue(object_->Member(key), out);
    }
    template <class T>
    void Optional(const char* key, T& out, Bound bound) {
        if (Reading(key) && object_->Has(key)) ReadValue(object_->Member(key), out, bound);
    }
    /// Fields read by hand: `read` gets the field's value.
    template <FieldReader F>
    void Required(const char* key, F&& read) {
        if (Reading(key)) read(object_->Member(key));
    }
    template <FieldReader F>
    void Optional(const char* key, F&& read) {
        if (Reading(key) && object_->Has(key)) read(object_->Member(key));
    }
    /// A rule between fields, checked once those above it are read; `rule` gets the object.
    template <FieldReader F>
    void Check(F&& rule) {
        if (object_) rule(*object_);
    }

private:
    template <class F>
    friend void ReadObject(const LevelReader& object, F&& fields);
    explicit LevelFields(std::vector<const char*>& keys) : keys_(&keys) {}
    explicit LevelFields(const LevelReader& object) : object_(&object) {}

    /// Declares `key`; true when this is the reading pass.
    bool Reading(const char* key) {
        if (keys_) keys_->push_back(key);
        return object_ != nullptr;
    }

    std::vector<const char*>* keys_ = nullptr;  // set while learning the keys
    const LevelReader* object_ = nullptr;       // set while reading
};

/// Reads the object `object` through `fields` (a function of LevelFields&): first checks that it
/// is an object holding no key the function does not declare, then reads.
template <class F>
void ReadObject(const LevelReader& object, F&& fields) {
    std::vector<const char*> keys;
    LevelFields declaring(keys);
    fields(declaring);
    object.AllowOnly(keys);
    LevelFields reading(object);
    fields(reading);
}

/// Calls `read` with every element of the array `array`, which must hold at least `min` of them
/// ("must hold at least 1 water area", `what` naming one element).
template <FieldReader F>
void ReadEach(const LevelReader& array, size_t min, const char* what, F&& read) {
    if (!array.IsArray()) array.Fail("must be an array");
    if (array.Size() < min) array.Fail("must hold at least " + std::to_string(min) + " " + what);
    for (size_t i = 0; i < array.Size(); ++i) read(array.At(i));
}

/// Reads every element of the array `array` (at least `min` of them) as an object into a new
/// record at the end of `out`: `fields(f, record)` declares the record's fields as ReadObject's
/// function does.
template <class Record, class F>
void ReadObjects(const LevelReader& array, size_t min, const char* what, std::vector<Record>& out, F&& fields) {
    ReadEach(array, min, what, [&](const LevelReader& element) {
        Record& record = out.emplace_back();
        ReadObject(element, [&](LevelFields& f) { fields(f, record); });
    });
}
template <class Record, class F>
void ReadObjects(const LevelReader& array, std::vector<Record>& out, F&& fields) {
    ReadObjects(array, 0, "", out, fields);
}

/// Reads every member of the object `object`, an object of named entries that must hold at
/// least one ("must hold at least one movement configuration"), into `out[name]`.
template <class Record, class F>
void ReadObjects(const LevelReader& object, const char* what, std::map<std::string, Record>& out, F&& fields) {
    const std::vector<std::string> names = object.Keys();
    if (names.empty()) object.Fail(std::string("must hold at least one ") + what);
    for (const std::string& name : names) {
        Record& record = out[name];
        ReadObject(object.Member(name.c_str()), [&](LevelFields& f) { fields(f, record); });
    }
}

/// `name`, read from `where`, must be a key of `known`, the section at `section`:
/// "names an unknown fish template "whale" (/fishTemplates has: large, medium, small)".
template <class Map>
void CheckReference(const LevelReader& where, const std::string& name, const Map& known, const char* what, const char* section) {
    if (known.count(name)) return;
    std::string list;
    for (const auto& entry : known) list += (list.empty() ? "" : ", ") + entry.first;
    where.Fail("names an unknown " + std::string(what) + " \"" + name + "\" (" + section + " has: " + (list.empty() ? "none" : list) +
               ")");
}
