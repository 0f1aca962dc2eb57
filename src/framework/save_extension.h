#pragma once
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
};

}  // namespace Tolvar
