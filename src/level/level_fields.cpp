/*
 * Turns single JSON values into typed record members: the LevelReader checks and converts most of
 * them, and the field lines pick the overload by the member's type.
 */
#include "level/level_fields.h"

#include <cmath>

void ReadValue(const LevelReader& value, float& out, Bound bound) { out = value.AsFloat(bound); }

void ReadValue(const LevelReader& value, int& out, Bound bound) {
    // Ends outside the range of int are clamped before the cast, which would be undefined for
    // them. A bound above 0 gives a least value of 1, and a maximum of 2.5 gives 2.
    const int min = bound.min <= INT32_MIN ? INT32_MIN : static_cast<int>(std::floor(bound.min)) + (bound.aboveMin ? 1 : 0);
    const int max = bound.max >= INT32_MAX ? INT32_MAX : static_cast<int>(std::floor(bound.max));
    out = value.AsInt(min, max);
}

void ReadValue(const LevelReader& value, bool& out) { out = value.AsBool(); }

void ReadValue(const LevelReader& value, std::string& out) { out = value.AsString(); }

void ReadValue(const LevelReader& value, std::vector<std::string>& out) {
    // Collected apart so that the names replace the record's default list instead of adding to it.
    std::vector<std::string> names;
    ReadEach(value, 1, "name", [&](const LevelReader& name) { names.push_back(name.AsString()); });
    out = std::move(names);
}

void ReadValue(const LevelReader& value, Vector2& out, Bound bound) { out = value.AsVec2(bound); }

void ReadValue(const LevelReader& value, Vector3& out, Bound bound) { out = value.AsVec3(bound); }

void ReadValue(const LevelReader& value, Color& out) { out = value.AsColor(); }

void ReadValue(const LevelReader& value, MeshShape& out) {
    if (value.json().is_string() && MeshShapeFromName(value.json().get<std::string>(), out)) return;
    std::string names;
    for (int i = 0; i < kMeshShapeCount; ++i) names += (i ? ", " : "") + std::string(MeshShapeName(static_cast<MeshShape>(i)));
    value.Fail("must be one of the shapes " + names);
}
