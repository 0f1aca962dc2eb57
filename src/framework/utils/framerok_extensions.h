#pragma once
#include <string>
#include <vector>

#include "framework/value_name.h"
#include "platform/math/vector.h"
#include "platform/random/random.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace Tolvar {

/// Framework extensions: small helpers for finding components, random ranges and names.
struct FramerokExtensions {
    /// `field` while it refers to a component that still exists, otherwise the first active
    /// component of class T in the scene (null when there is none).
    template <class T>
    static T* FindOrUse(const WeakRef<T>& field) {
        if (T* live = field.get()) return live;
        return World::Current().FindFirst<T>();
    }

    /// The name of an enumeration value (from the enumeration's ToString, else its number).
    template <class T>
    static std::string GetName(T value) {
        return ValueName(value);
    }
    template <class T>
    static std::vector<std::string> GetNames(const std::vector<T>& values) {
        std::vector<std::string> names;
        names.reserve(values.size());
        for (const T& v : values) names.push_back(ValueName(v));
        return names;
    }

    /// A float between minmax.x and minmax.y, both included, from the engine's random generator.
    static float FromMinMax(Vector2 minmax) { return Random::Range(minmax.x, minmax.y); }
};

}  // namespace Tolvar
