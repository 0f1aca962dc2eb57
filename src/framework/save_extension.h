#pragma once
#include <string>
#include <string_view>

#include "platform/serialization/binary_serializer.h"
#include "platform/storage/stored_settings.h"

namespace Tolvar {

/// Keeps a record in stored settings as Base64 text of its binary serialization.
struct SaveExtension {
    template <class T>
    static void Save(const T& value, std::string_view key) {
        StoredSettings::SetString(key, ToBase64(value));
    }

    /// `defaultValue` when the key is absent. Text that does not decode to a T throws
    /// SerializationError; callers that must not lose data decide what to do with it.
    template <class T>
    static T Load(std::string_view key, T defaultValue) {
        if (!StoredSettings::HasKey(key)) return defaultValue;
        return FromBase64<T>(StoredSettings::GetString(key));
    }

    /// As Load, for values the game must start without rather than stop on: text that does not
    /// decode to a T is copied to DamagedKey(key) (so the next save cannot lose it), an error
    /// naming both keys and `what` the value is ("progress") is logged, and `defaultValue` is
    /// returned. The key itself is left as it is until the next save.
    template <class T>
    static T LoadOrKeepDamaged(std::string_view key, T defaultValue, std::string_view what) {
        try {
            return Load<T>(key, defaultValue);
        } catch (const SerializationError& e) {
            KeepDamaged(key, what, e.what());
            return defaultValue;
        }
    }

    /// Where a damaged value of `key` is kept: "<key>.damaged".
    static std::string DamagedKey(std::string_view key) { return std::string(key) + ".damaged"; }

private:
    static void KeepDamaged(std::string_view key, std::string_view what, std::string_view why);
};

}  // namespace Tolvar
